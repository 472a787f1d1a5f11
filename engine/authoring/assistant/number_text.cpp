/*
 * Writes numbers as text by two routes. num, fixed and ten_digits pass a printf format to
 * printf_text, while both shortest overloads share a template that rearranges the digits from
 * std::to_chars. degrees and pair_text build on num, so a change to its precision shows in them
 * too.
 */
#include "authoring/assistant/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace lab::assistant {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::string printf_text(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Plain decimals from 1e-4 up to 1e16; beyond, d.ddde±xx as C writes it.
template <typename T>
std::string shortest_text(T value) {
  // Must come first: the text of an infinity or NaN has no exponent for the code below to find.
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  if (value == 0) return "0.0";
  char buffer[48];
  // The digits are the fewest for type T itself, which is why float has its own overload.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  std::string sci(buffer, end);
  bool negative = sci[0] == '-';
  std::size_t e = sci.find('e');
  std::string mantissa = sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
  int exponent = std::atoi(sci.c_str() + e + 1);
  std::string digits;
  for (char c : mantissa) {
    if (c != '.') digits += c;
  }
  std::string out = negative ? "-" : "";
  double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude < 1e-4 || magnitude >= 1e16) {
    out += mantissa;
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + tail;
  }
  int point = exponent + 1;  // digits before the decimal point
  // For 0.00025 the digits are 25 and point is -3, giving "0." then "000" then "25".
  if (point <= 0) return out + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  // For 1500 the digits are 15 and point is 4, so two zeros and ".0" are added: 1500.0. With
  // 1234.5 the digits 12345 outnumber point 4 and are split below.
  if (point >= static_cast<int>(digits.size())) {
    return out + digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0') + ".0";
  }
  return out + digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
}

}  // namespace

std::string num(double value) {
  if (value == 0) return "0";
  return printf_text("%.4g", value);
}

std::string degrees(double radians) { return num(radians * 180 / kPi); }

std::string fixed(double value, int places) {
  char format[8];
  // Builds the format first: places 2 gives "%.2f".
  std::snprintf(format, sizeof format, "%%.%df", places);
  std::string text = printf_text(format, value);
  // With two places, -0.004 prints as "-0.00", which holds nothing but sign, zeros and point, so
  // the sign goes. "-0.01" keeps it.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string ten_digits(double value) {
  if (value == 0) return "0";
  return printf_text("%.10g", value);
}

std::string shortest(double value) { return shortest_text(value); }
std::string shortest(float value) { return shortest_text(value); }

std::string pair_text(double x, double y) { return "(" + num(x) + ", " + num(y) + ")"; }

}  // namespace lab::assistant
