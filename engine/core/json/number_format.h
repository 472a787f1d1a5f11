#pragma once
// Numbers as the engine writes them: the shortest digits that read back to
// the same value of the declared type, laid out as ECMAScript's
// Number-to-String does (plain decimal for exponents -7 < n < 21, else
// "d.ddde±n"). Negative zero is written "0". Callers never pass non-finite
// values; if one slips through it is written "0" rather than invalid JSON.
#include <cstdint>
#include <string>

namespace lab {

// The longest number text: "-1.23456789012345678e-308" and some room.
inline constexpr int kMaxNumberText = 32;

void append_f32(std::string& out, float value);
void append_f64(std::string& out, double value);
void append_int(std::string& out, std::int64_t value);

// Writes the text at `at`, which has room for kMaxNumberText characters,
// and returns its end: for writers of long lists of numbers.
char* write_f32(char* at, float value);

std::string format_f32(float value);
std::string format_f64(double value);

}  // namespace lab
