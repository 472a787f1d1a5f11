// Name resolution: what each name of a formula reads at one place of use.
#include <algorithm>
#include <set>

#include "core/formula/formula.h"

namespace lab {
namespace {

using formula::Code;
using formula::Instruction;

// The index is a position in the scope's own list, and the first of equal names wins.
std::optional<std::size_t> find(std::span<const std::string_view> names, std::string_view name) {
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  return static_cast<std::size_t>(it - names.begin());
}

// The lookup order of a bare name: "t", "g", scene variables, then the own
// body's quantities and the breaking joint's "F" and "L".
Instruction resolve(const FormulaVariable& v, const FormulaScope& scope) {
  Instruction in;
  in.code = Code::unbound;
  auto set = [&](Code code, std::size_t index) {
    in.code = code;
    in.index = static_cast<std::uint32_t>(index);
  };
  if (v.body) {
    // Without a listed body and a known quantity the code stays unbound, which evaluates to NaN.
    // Either way the function returns below, so a name with a body never falls back to the bare
    // names.
    if (std::optional<std::size_t> body = find(scope.bodies, *v.body); body && v.quantity) {
      set(Code::body, *body);
      in.detail = static_cast<std::uint8_t>(*v.quantity);
    }
    return in;
  }
  // The order decides which meaning hides another: a scene variable called "x" hides the own
  // body's x, while one called "t" is never reached.
  if (v.name == "t") {
    set(Code::time, 0);
  } else if (v.name == "g") {
    set(Code::gravity, 0);
  } else if (std::optional<std::size_t> var = find(scope.variables, v.name)) {
    set(Code::variable, *var);
  } else if (scope.ownBody && v.quantity) {
    set(Code::body, *scope.ownBody);
    in.detail = static_cast<std::uint8_t>(*v.quantity);
  } else if (scope.joint && v.name == "F") {
    set(Code::jointForce, *scope.joint);
  } else if (scope.joint && v.name == "L") {
    set(Code::jointLength, *scope.joint);
  }
  return in;
}

}  // namespace

// Resolves each entry of the variable list once, then patches the instructions that refer to it.
// Only code, index and detail are overwritten; `variable` must survive, since
// compile_formula_checked binds a second time with the real scope.
void bind_formula(Formula& formula, const FormulaScope& scope) {
  std::vector<Instruction> resolved;
  resolved.reserve(formula.variables_.size());
  for (const FormulaVariable& v : formula.variables_) resolved.push_back(resolve(v, scope));
  for (Instruction& in : formula.code_) {
    if (!formula::is_name_code(in.code)) continue;
    const Instruction& r = resolved[in.variable];
    in.code = r.code;
    in.index = r.index;
    in.detail = r.detail;
  }
}

// Reports the first bad name in the order of the variable list and leaves the formula unchanged.
std::optional<FormulaError> check_formula_names(const Formula& formula, const FormulaScope& scope) {
  for (const FormulaVariable& v : formula.variables()) {
    if (v.body && !find(scope.bodies, *v.body))
      return FormulaError{FormulaError::Kind::unknownBody, *v.body, v.position, 0};
    if (!v.body && resolve(v, scope).code == Code::unbound)
      return FormulaError{FormulaError::Kind::unknownName, v.name, v.position, 0};
  }
  return std::nullopt;
}

// The set sorts the names and drops repeats: B, A, B gives A, B.
std::vector<std::string> formula_body_names(const Formula& formula) {
  std::set<std::string> names;
  for (const FormulaVariable& v : formula.variables())
    if (v.body) names.insert(*v.body);
  return {names.begin(), names.end()};
}

}  // namespace lab
