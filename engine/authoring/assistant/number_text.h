#pragma once
// Numbers in the assistant's answers. The general rule is "0" for an exact
// zero and "%.4g" otherwise; some values are written in their shortest form
// (the fewest digits that read back to the same number of their type, always
// with a decimal point: 10.0, 0.25, 1e-05, 1.5e+20).
#include <string>

namespace lab::assistant {

// "0" for a zero of either sign, else "%.4g".
std::string num(double value);

// Radians written as degrees by the general rule.
std::string degrees(double radians);

// printf's fixed decimals ("%.2f" for places 2), without a minus sign on a
// value that rounds to zero.
std::string fixed(double value, int places);

// "%.10g", for formula coefficients and times inside formulas; "0" for zero.
std::string ten_digits(double value);

std::string shortest(double value);
std::string shortest(float value);

// "(x, y)" by the general rule.
std::string pair_text(double x, double y);

}  // namespace lab::assistant
