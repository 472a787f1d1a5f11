// Runs a compiled formula's program on a value stack held on the C stack:
// no parsing and no allocation per evaluation.
#include <cmath>

#include "core/formula/body_quantities.h"
#include "core/formula/formula.h"
#include "core/formula/functions.h"
#include "core/support/limits.h"

namespace lab {
namespace {

using formula::Code;

// "=" is approximate: within 0.001 absolutely below magnitude 1, within a
// relative 0.001 from there on. NaN compares false. An infinity equals only
// itself: the relative rule would make it equal to every number.
double approx_equal(double a, double b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return a == b ? 1 : 0;
  double d = std::fabs(a - b);
  double s = std::fmax(std::fabs(a), std::fabs(b));
  return (s >= 1 ? d <= 0.001 * s : d <= 0.001) ? 1 : 0;
}

double truth(double v) { return std::isnan(v) ? v : formula_holds(v) ? 1 : 0; }

// Runs the first `n` instructions of `code`; returns the index of the top value.
int run(const std::vector<formula::Instruction>& code, std::size_t n, const FormulaWorld& world, double* stack) {
  int top = -1;  // index of the top value
  for (std::size_t pc = 0; pc < n; ++pc) {
    const formula::Instruction& in = code[pc];
    switch (in.code) {
      case Code::number: stack[++top] = in.number; break;
      case Code::unbound: stack[++top] = NAN; break;
      case Code::time: stack[++top] = world.time(); break;
      case Code::gravity: stack[++top] = world.gravity(); break;
      case Code::variable: stack[++top] = world.variable(in.index); break;
      case Code::body: {
        BodyState state;
        stack[++top] = world.body(in.index, state)
                           ? formula::body_quantity(state, static_cast<BodyQuantity>(in.detail))
                           : NAN;
        break;
      }
      case Code::jointForce: stack[++top] = world.joint_force(in.index); break;
      case Code::jointLength: stack[++top] = world.joint_length(in.index); break;
      case Code::negate: stack[top] = -stack[top]; break;
      case Code::add: --top; stack[top] = stack[top] + stack[top + 1]; break;
      case Code::subtract: --top; stack[top] = stack[top] - stack[top + 1]; break;
      case Code::multiply: --top; stack[top] = stack[top] * stack[top + 1]; break;
      case Code::divide: --top; stack[top] = stack[top] / stack[top + 1]; break;
      case Code::power: --top; stack[top] = std::pow(stack[top], stack[top + 1]); break;
      case Code::square: stack[top] = stack[top] * stack[top]; break;
      case Code::less: --top; stack[top] = stack[top] < stack[top + 1] ? 1 : 0; break;
      case Code::greater: --top; stack[top] = stack[top] > stack[top + 1] ? 1 : 0; break;
      case Code::lessEqual: --top; stack[top] = stack[top] <= stack[top + 1] ? 1 : 0; break;
      case Code::greaterEqual: --top; stack[top] = stack[top] >= stack[top + 1] ? 1 : 0; break;
      case Code::approxEqual: --top; stack[top] = approx_equal(stack[top], stack[top + 1]); break;
      case Code::logicNot: stack[top] = std::isnan(stack[top]) ? stack[top] : formula_holds(stack[top]) ? 0 : 1; break;
      case Code::andJump: {
        // NaN or not true decides "and" at once: NaN or 0; otherwise the
        // value is the truth of the second operand.
        double a = stack[top];
        if (std::isnan(a) || !formula_holds(a)) {
          stack[top] = std::isnan(a) ? a : 0;
          pc = in.index - 1;
        } else {
          --top;
        }
        break;
      }
      case Code::orJump: {
        double a = stack[top];
        if (std::isnan(a) || formula_holds(a)) {
          stack[top] = std::isnan(a) ? a : 1;
          pc = in.index - 1;
        } else {
          --top;
        }
        break;
      }
      case Code::truth: stack[top] = truth(stack[top]); break;
      case Code::function1:
        stack[top] = formula::apply_function(static_cast<formula::Function>(in.detail), stack[top]);
        break;
      case Code::function2:
        --top;
        stack[top] = formula::apply_function(static_cast<formula::Function>(in.detail), stack[top], stack[top + 1]);
        break;
      case Code::choose:
        // All three arguments are evaluated; the condition uses the one
        // truth test, so NaN picks the third.
        top -= 2;
        stack[top] = formula_holds(stack[top]) ? stack[top + 1] : stack[top + 2];
        break;
    }
  }
  return top;
}

bool is_comparison(Code c) { return c >= Code::less && c <= Code::approxEqual; }

}  // namespace

double evaluate_formula(const Formula& formula, const FormulaWorld& world) {
  double stack[limits::kMaxFormulaStack];
  const int top = run(formula.code_, formula.code_.size(), world, stack);
  return top == 0 ? stack[0] : NAN;
}

std::optional<double> formula_margin(const Formula& formula, const FormulaWorld& world) {
  const auto& code = formula.code_;
  if (code.empty() || !is_comparison(code.back().code)) return std::nullopt;
  // The comparison is the last instruction: before it, its two sides lie on the stack.
  double stack[limits::kMaxFormulaStack];
  if (run(code, code.size() - 1, world, stack) != 1) return std::nullopt;
  return stack[0] - stack[1];
}

}  // namespace lab
