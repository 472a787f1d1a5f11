// The expression tree as prefix text, rebuilt from the post-order program.
#include <cmath>
#include <string>
#include <vector>

#include "core/formula/body_quantities.h"
#include "core/formula/formula.h"
#include "core/formula/functions.h"
#include "core/json/number_format.h"

namespace lab {
namespace {

using formula::Code;

const char* operator_text(Code c) {
  switch (c) {
    case Code::add: return "+";
    case Code::subtract: return "-";
    case Code::multiply: return "*";
    case Code::divide: return "/";
    case Code::power: return "^";
    case Code::less: return "<";
    case Code::greater: return ">";
    case Code::lessEqual: return "<=";
    case Code::greaterEqual: return ">=";
    case Code::approxEqual: return "=";
    // The tree walk sends each code it has no case for here as a two-operand node, so an unlisted
    // one shows as "?".
    default: return "?";
  }
}

std::string number_text(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return format_f64(v);
}

}  // namespace

// One pass with a stack of finished texts: operands push, operators replace their operands with a
// single node. For 1, 2, 3, multiply, add the stack holds 1 2 3, then 1 (* 2 3), then (+ 1 (* 2
// 3)).
std::string formula_tree_text(const Formula& formula) {
  std::vector<std::string> values;
  std::vector<std::string_view> pending;  // "and"/"or" whose second operand is open
  // Replaces the top `arity` values by "(head a b ...)".
  auto node = [&](std::string_view head, std::size_t arity) {
    std::string s = "(";
    s += head;
    // Reading from the deepest operand up keeps them in the order they were pushed.
    for (std::size_t k = values.size() - arity; k < values.size(); ++k) s += " " + values[k];
    s += ")";
    values.resize(values.size() - arity);
    values.push_back(std::move(s));
  };
  for (const formula::Instruction& in : formula.code_) {
    if (formula::is_name_code(in.code)) {
      const FormulaVariable& v = formula.variables_[in.variable];
      // A body's quantity is shown by its own name ("Σώμα.θ" as "Σώμα.angle").
      if (v.body) {
        // Brackets are added only for a name with a space in it, such as "[Big Ball]".
        std::string body = v.body->find(' ') != std::string::npos ? "[" + *v.body + "]" : *v.body;
        std::string_view q = v.quantity ? formula::body_quantity_name(*v.quantity) : std::string_view(v.name);
        values.push_back(body + "." + std::string(q));
      } else {
        values.push_back(v.name);
      }
      continue;
    }
    auto function = [&] { return formula::function_name(static_cast<formula::Function>(in.detail)); };
    switch (in.code) {
      case Code::number: values.push_back(number_text(in.number)); break;
      case Code::negate: node("neg", 1); break;
      case Code::square:
        // The instruction has one operand on the stack, so the exponent is supplied here and x
        // squared reads "(^ x 2)".
        values.push_back("2");
        node("^", 2);
        break;
      case Code::logicNot: node("not", 1); break;
      // The jump stands between the two operands and builds nothing yet; it only notes the word.
      // "a and b" arrives as a, andJump, b, truth and becomes "(and a b)". Nested ones close
      // innermost first, hence a stack.
      case Code::andJump: pending.push_back("and"); break;
      case Code::orJump: pending.push_back("or"); break;
      case Code::truth:
        node(pending.back(), 2);
        pending.pop_back();
        break;
      case Code::function1: node(function(), 1); break;
      case Code::function2: node(function(), 2); break;
      case Code::choose: node("if", 3); break;
      default: node(operator_text(in.code), 2); break;
    }
  }
  // The root is the last value left; an empty program gives empty text.
  return values.empty() ? std::string() : values.back();
}

}  // namespace lab
