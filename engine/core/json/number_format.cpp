#include "core/json/number_format.h"

#include <charconv>
#include <cmath>

namespace lab {
namespace {

// Lays out the shortest scientific form "d[.ddd]e±x" from to_chars.
void append_layout(std::string& out, const char* sci, const char* end) {
  bool negative = *sci == '-';
  if (negative) ++sci;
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
  if (negative) out.push_back('-');
  if (exponent > -7 && exponent < 21) {
    int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
      out.append("0.");
      out.append(static_cast<std::size_t>(-point), '0');
      out.append(digits, static_cast<std::size_t>(count));
    } else if (point >= count) {
      out.append(digits, static_cast<std::size_t>(count));
      out.append(static_cast<std::size_t>(point - count), '0');
    } else {
      out.append(digits, static_cast<std::size_t>(point));
      out.push_back('.');
      out.append(digits + point, static_cast<std::size_t>(count - point));
    }
    return;
  }
  out.push_back(digits[0]);
  if (count > 1) {
    out.push_back('.');
    out.append(digits + 1, static_cast<std::size_t>(count - 1));
  }
  out.push_back('e');
  out.push_back(exponent < 0 ? '-' : '+');
  out.append(std::to_string(exponent < 0 ? -exponent : exponent));
}

template <typename T>
void append_float(std::string& out, T value) {
  if (!std::isfinite(value) || value == 0) {
    out.push_back('0');
    return;
  }
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  append_layout(out, buf, r.ptr);
}

}  // namespace

void append_f32(std::string& out, float value) { append_float(out, value); }
void append_f64(std::string& out, double value) { append_float(out, value); }

void append_int(std::string& out, std::int64_t value) {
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
