/*
 * Maps the spelling of a function to its enum value and argument count, and computes the function
 * on doubles. The parser finds a name in one table and puts the enum value into an instruction;
 * the same enum value picks the computation in apply_function, through the overload for one
 * argument or for two. The argument count in the table must therefore agree with the overload that
 * has the function's case. No state is kept, and a value outside a function's domain gives NaN or
 * an infinity, not an error.
 */
#include "core/formula/functions.h"

#include <cmath>

namespace lab::formula {
namespace {

// "if" has a row so that the parser can find it and count its three arguments, but it becomes
// Code::choose and has no case in apply_function. A new row needs a case in the overload for its
// arity; without one it evaluates to NaN.
constexpr FunctionInfo kFunctions[] = {
    {"sin", Function::sin, 1},     {"cos", Function::cos, 1},     {"tan", Function::tan, 1},
    {"asin", Function::asin, 1},   {"acos", Function::acos, 1},   {"atan", Function::atan, 1},
    {"atan2", Function::atan2, 2}, {"sqrt", Function::sqrt, 1},   {"abs", Function::abs, 1},
    {"exp", Function::exp, 1},     {"ln", Function::ln, 1},       {"log", Function::log, 1},
    {"floor", Function::floor, 1}, {"ceil", Function::ceil, 1},   {"round", Function::round, 1},
    {"sign", Function::sign, 1},   {"min", Function::min, 2},     {"max", Function::max, 2},
    {"step", Function::step, 1},   {"if", Function::if_, 3},
};

}  // namespace

// The match is exact, so "Sin" finds nothing.
std::optional<FunctionInfo> find_function(std::string_view name) {
  for (const FunctionInfo& f : kFunctions)
    if (f.name == name) return f;
  return std::nullopt;
}

std::string_view function_name(Function f) {
  for (const FunctionInfo& info : kFunctions)
    if (info.function == f) return info.name;
  return {};
}

// A missing value (NaN) stays missing through every function, also where a
// plain reading of sign, step, min and max would turn it into a number.
double apply_function(Function f, double a) {
  // Angles are in radians. sqrt(-1) and asin(2) give NaN, ln(0) gives minus infinity.
  switch (f) {
    case Function::sin: return std::sin(a);
    case Function::cos: return std::cos(a);
    case Function::tan: return std::tan(a);
    case Function::asin: return std::asin(a);
    case Function::acos: return std::acos(a);
    case Function::atan: return std::atan(a);
    case Function::sqrt: return std::sqrt(a);
    case Function::abs: return std::fabs(a);
    case Function::exp: return std::exp(a);
    case Function::ln: return std::log(a);
    case Function::log: return std::log10(a);
    case Function::floor: return std::floor(a);
    case Function::ceil: return std::ceil(a);
    case Function::round: return std::round(a);  // halves away from zero
    case Function::sign: return std::isnan(a) ? a : a > 0 ? 1.0 : a < 0 ? -1.0 : 0.0;
    case Function::step: return std::isnan(a) ? a : a >= 0 ? 1.0 : 0.0;
    default: return NAN;
  }
}

double apply_function(Function f, double a, double b) {
  if (f == Function::atan2) return std::atan2(a, b);
  // Comparisons with NaN are false, so without this test min(2, NaN) would give 2.
  if (std::isnan(a) || std::isnan(b)) return NAN;
  if (f == Function::min) return b < a ? b : a;
  if (f == Function::max) return b > a ? b : a;
  return NAN;
}

}  // namespace lab::formula
