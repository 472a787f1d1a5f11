#pragma once
// The functions formulas can call, with their number of arguments.
#include <cstdint>
#include <optional>
#include <string_view>

namespace lab::formula {

enum class Function : std::uint8_t {
  sin, cos, tan, asin, acos, atan, sqrt, abs, exp, ln, log, floor, ceil, round, sign, step,
  atan2, min, max,
  if_,
};

struct FunctionInfo {
  std::string_view name;
  Function function;
  int arity;
};

std::optional<FunctionInfo> find_function(std::string_view name);
std::string_view function_name(Function f);

double apply_function(Function f, double a);
double apply_function(Function f, double a, double b);

}  // namespace lab::formula
