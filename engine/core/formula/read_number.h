#pragma once
// The value of a number token (ASCII digits, ".", exponent), correctly
// rounded and independent of the C locale's decimal point.
#include <string_view>

namespace lab::formula {

double read_number(std::string_view digits);

}  // namespace lab::formula
