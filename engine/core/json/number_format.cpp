/*
 * Writes numbers in two steps: std::to_chars finds the shortest digits that read back exactly, in
 * scientific form, and the layout step spreads them as plain or exponent notation. Both float
 * types share the templates, so the argument's type decides the digits: 0.1f gives "0.1", but
 * widened to double it gives "0.10000000149011612".
 */
#include "core/json/number_format.h"

#include <charconv>
#include <cmath>

namespace lab {
namespace {

// Lays out the shortest scientific form "d[.ddd]e±x" from to_chars at `t`
// (room for kMaxNumberText characters) and returns the end.
char* write_layout(char* t, const char* sci, const char* end) {
  // Taken before t moves, so it marks the end of the caller's room.
  char* const limit = t + kMaxNumberText;
  if (*sci == '-') *t++ = *sci++;
  char digits[32];
  int count = 0;
  const char* p = sci;
  for (; p < end && *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  // to_chars does not terminate its text, so the exponent is read up to `end`.
  int exponent = 0;
  if (p < end) {
    const char* e = p + 1;
    bool negative_exponent = e < end && *e == '-';
    if (e < end && (*e == '-' || *e == '+')) ++e;
    for (; e < end; ++e) exponent = exponent * 10 + (*e - '0');
    if (negative_exponent) exponent = -exponent;
  }
  auto copy = [&t](const char* from, int n) {
    for (int i = 0; i < n; ++i) *t++ = from[i];
  };
  if (exponent > -7 && exponent < 21) {
    // "1.25e+01" has digits 125 and exponent 1, so the point goes after two digits: "12.5".
    const int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
      *t++ = '0';
      *t++ = '.';
      // "1.5e-03" has point -2, so two zeros follow "0." and the result is "0.0015".
      for (int i = 0; i < -point; ++i) *t++ = '0';
      copy(digits, count);
    } else if (point >= count) {
      copy(digits, count);
      // "1.5e+03" has point 4 but two digits, so two zeros fill it up to "1500".
      for (int i = 0; i < point - count; ++i) *t++ = '0';
    } else {
      copy(digits, point);
      *t++ = '.';
      copy(digits + point, count - point);
    }
    return t;
  }
  *t++ = digits[0];
  if (count > 1) {
    *t++ = '.';
    copy(digits + 1, count - 1);
  }
  *t++ = 'e';
  *t++ = exponent < 0 ? '-' : '+';
  // The sign is already written, so only the magnitude follows, without the padding of to_chars:
  // "1e-07" becomes "1e-7".
  return std::to_chars(t, limit, exponent < 0 ? -exponent : exponent).ptr;
}

template <typename T>
char* write_float(char* at, T value) {
  if (!std::isfinite(value) || value == 0) {
    *at = '0';
    return at + 1;
  }
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return write_layout(at, buf, r.ptr);
}

template <typename T>
void append_float(std::string& out, T value) {
  char text[kMaxNumberText];
  out.append(text, static_cast<std::size_t>(write_float(text, value) - text));
}

}  // namespace

char* write_f32(char* at, float value) { return write_float(at, value); }
void append_f32(std::string& out, float value) { append_float(out, value); }
void append_f64(std::string& out, double value) { append_float(out, value); }

void append_int(std::string& out, std::int64_t value) {
  // The longest 64-bit value takes 20 characters with its sign.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

std::string format_f32(float value) {
  std::string s;
  append_f32(s, value);
  return s;
}

std::string format_f64(double value) {
  std::string s;
  append_f64(s, value);
  return s;
}

}  // namespace lab
