/*
 * Turns a double into display text: display_number settles the non-finite and zero cases, then
 * picks a printf format from the style or hands the value to automatic. Both print through one
 * fixed buffer.
 */
#include "core/readouts/number_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lab {

namespace {

// This cap also keeps printed within its buffer: 309 digits, a sign, a point and 10 decimals make
// 321 characters.
constexpr int kMostDigits = 10;

// Room for every digit of the largest double in plain decimals.
std::string printed(const char* format, int digits, double value) {
  char text[400];
  std::snprintf(text, sizeof text, format, digits, value);
  return text;
}

// "2.500" → "2.5", "3.000" → "3"; exponents and texts without a point stay.
std::string without_trailing_zeros(std::string text) {
  // Without a point the zeros count: "100" would shrink to "1".
  if (text.find('.') == std::string::npos || text.find('e') != std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string automatic(double v) {
  const double size = std::fabs(v);
  if (size >= 0.001 && size < 1e7) {
    // The decimals follow from the power of ten: 123.456 has floor(log10) = 2, so 1 decimal and
    // "123.5"; 0.01234 has −2, so 5 decimals.
    const int decimals = std::max(0, 3 - int(std::floor(std::log10(size))));
    return without_trailing_zeros(printed("%.*f", decimals, v));
  }
  return printed("%.*e", 3, v);
}

}  // namespace

std::string display_number(double value, const std::optional<NumberFormat>& format) {
  if (!std::isfinite(value)) return "?";
  if (value == 0) value = 0;  // no "-0"
  // Zero is caught before automatic, which would print it as "0.000e+00".
  if (!format) return value == 0 ? "0" : automatic(value);
  const int digits = std::clamp(format->digits, 0, kMostDigits);
  std::string text;
  switch (format->style) {
    case NumberStyle::automatic: text = value == 0 ? "0" : automatic(value); break;
    case NumberStyle::decimalPlaces: text = printed("%.*f", digits, value); break;
    case NumberStyle::significantFigures: text = printed("%.*g", std::max(digits, 1), value); break;
    case NumberStyle::scientific: text = printed("%.*e", digits, value); break;
  }
  // Rounding can leave "-0.00" for a tiny negative value.
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
  return text;
}

}  // namespace lab
