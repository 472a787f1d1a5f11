#include "core/formula/read_number.h"

#include <cmath>
#include <cstdlib>
#include <string>

#if !defined(__wasm__)
#include <charconv>
#endif

namespace lab::formula {

double read_number(std::string_view digits) {
#if defined(__wasm__)
  // wasm32 libc++ has no floating from_chars; the module never leaves the C
  // locale, and its strtod is correctly rounded like from_chars.
  std::string text(digits);
  return std::strtod(text.c_str(), nullptr);
#else
  double value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  (void)end;
  if (ec != std::errc::result_out_of_range) return value;
  // Out of range is an overflow or an underflow; strtod's answers are an
  // infinity and zero. The decimal exponent of the leading digit says which.
  long exponent = 0;
  std::size_t e = digits.find_first_of("eE");
  if (e != std::string_view::npos) {
    std::string_view tail = digits.substr(e + 1);
    bool negative = !tail.empty() && tail[0] == '-';
    if (!tail.empty() && (tail[0] == '-' || tail[0] == '+')) tail.remove_prefix(1);
    for (char c : tail) exponent = exponent > 100000 ? exponent : exponent * 10 + (c - '0');
    if (negative) exponent = -exponent;
  }
  std::string_view mantissa = digits.substr(0, e);
  std::size_t first = mantissa.find_first_not_of("0.");
  std::size_t point = mantissa.find('.');
  if (point == std::string_view::npos) point = mantissa.size();
  long lead = first == std::string_view::npos ? 0
              : first < point                   ? static_cast<long>(point - first - 1)
                                                : -static_cast<long>(first - point);
  return exponent + lead >= 0 ? HUGE_VAL : 0.0;
#endif
}

}  // namespace lab::formula
