#pragma once
// Numbers as the engine writes them: the shortest digits that read back to
// the same value of the declared type, laid out as ECMAScript's
// Number-to-String does (plain decimal for exponents -7 < n < 21, else
// "d.ddde±n"). Negative zero is written "0". Callers never pass non-finite
// values; if one slips through it is written "0" rather than invalid JSON.
#include <cstdint>
#include <string>

namespace lab {

void append_f32(std::string& out, float value);
void append_f64(std::string& out, double value);
void append_int(std::string& out, std::int64_t value);

std::string format_f32(float value);
std::string format_f64(double value);

}  // namespace lab
