/*
 * Turns formula text into post-order instructions by recursive descent, without building a tree.
 * There is one parse method per precedence level, from "or" down to numbers, names, calls and
 * parentheses, and each emits its operands before its operator. They share token_, the current
 * token not yet used: a method starts on its first token and, on success, leaves token_ on the
 * first one it did not take. On failure the error is recorded once and false is passed straight up
 * to parse(). Names are emitted unbound, for bind_formula to resolve. A builder serves one parse,
 * because the result is moved out.
 */
#include "core/formula/parser.h"

#include <numbers>
#include <utility>

#include "core/formula/body_quantities.h"
#include "core/formula/functions.h"
#include "core/support/limits.h"

namespace lab {

using formula::Code;
using formula::TokenKind;

// The formula keeps its own copy of the text, but the lexer holds a reference to source, which
// must outlive the builder.
FormulaBuilder::FormulaBuilder(std::string_view text, const formula::SourceText& source) : lexer_(source) {
  formula_.source_ = std::string(text);
}

FormulaResult FormulaBuilder::parse() {
  advance();
  if (token_.kind == TokenKind::end) return FormulaError{FormulaError::Kind::empty, "", 0, 0};
  // A parse method returns false only after fail() has set error_, so the dereference is valid. A
  // new failure path must keep to this.
  if (!parse_or()) return std::move(*error_);
  // parse_or stops at the first token that cannot continue the expression, so in "2 x" the "x" is
  // left over and refused here.
  if (token_.kind != TokenKind::end) {
    fail_unexpected();
    return std::move(*error_);
  }
  // The nesting cap does not count everything that fills the value stack: "1 + 2 * 3" needs three
  // slots without one enter(). So the finished code is measured as well.
  std::optional<int> need = stack_need();
  if (!need || *need > limits::kMaxFormulaStack)
    return FormulaError{FormulaError::Kind::tooDeep, "", 0, limits::kMaxFormulaDepth};
  return std::move(formula_);
}

// Called wherever the grammar recurses: "not", signs, "^", parentheses and calls. Without the cap,
// a long run of "(" or "-" would recurse once per character. Failure paths skip leave(), which
// does no harm because the first failure ends the parse.
bool FormulaBuilder::enter() {
  if (++depth_ > limits::kMaxFormulaDepth)
    return fail(FormulaError::Kind::tooDeep, "", token_.position, limits::kMaxFormulaDepth);
  return true;
}

bool FormulaBuilder::fail_unexpected() {
  if (token_.kind == TokenKind::end || token_.kind == TokenKind::unclosedBracket)
    return fail(FormulaError::Kind::unexpected, "", token_.position);
  return fail(FormulaError::Kind::unexpected, token_.text, token_.position);
}

// The first error wins. The result is false in every case, so callers can write "return
// fail(...)".
bool FormulaBuilder::fail(FormulaError::Kind kind, std::string text, std::size_t position, int count) {
  if (!error_) error_ = FormulaError{kind, std::move(text), position, count};
  return false;
}

void FormulaBuilder::emit(Code code, std::uint8_t detail) {
  formula::Instruction in;
  in.code = code;
  in.detail = detail;
  formula_.code_.push_back(in);
}

void FormulaBuilder::emit_number(double value) {
  emit(Code::number);
  formula_.code_.back().number = value;
}

// Names are shared by body and spelling: "x + x" stores one variable and two instructions pointing
// to it, and position stays at the first use. "θ" and "theta" get separate entries with the same
// quantity.
void FormulaBuilder::emit_name(std::optional<std::string> body, std::string name,
                               std::optional<BodyQuantity> quantity, std::size_t position) {
  auto& vars = formula_.variables_;
  std::size_t k = 0;
  while (k < vars.size() && !(vars[k].body == body && vars[k].name == name)) ++k;
  if (k == vars.size()) vars.push_back(FormulaVariable{std::move(body), std::move(name), quantity, position});
  emit(Code::unbound);
  // Fewer names than characters, and the length cap keeps those far below 2^16.
  formula_.code_.back().variable = static_cast<std::uint16_t>(k);
}

// The deepest the value stack gets: every path to a jump's target arrives
// with the same depth, so one pass in order finds it.
std::optional<int> FormulaBuilder::stack_need() const {
  int depth = 0, most = 0;
  for (const formula::Instruction& in : formula_.code_) {
    switch (in.code) {
      case Code::negate: case Code::square: case Code::logicNot: case Code::truth: case Code::function1: break;
      case Code::choose: depth -= 2; break;
      // A jump counts as the path that falls through, where it drops its operand. For "a and b"
      // the depth runs 1, 0, 1, 1; a taken jump leaves its result, so it also arrives with 1.
      case Code::andJump: case Code::orJump:
      case Code::add: case Code::subtract: case Code::multiply: case Code::divide: case Code::power:
      case Code::less: case Code::greater: case Code::lessEqual: case Code::greaterEqual:
      case Code::approxEqual: case Code::function2: depth -= 1; break;
      default: depth += 1; break;  // numbers and names
    }
    if (depth < 0) return std::nullopt;
    if (depth > most) most = depth;
  }
  // A complete expression leaves exactly one value.
  return depth == 1 ? std::optional<int>(most) : std::nullopt;
}

bool FormulaBuilder::parse_or() { return parse_short_circuit(TokenKind::keywordOr, Code::orJump, &FormulaBuilder::parse_and); }

bool FormulaBuilder::parse_and() {
  return parse_short_circuit(TokenKind::keywordAnd, Code::andJump, &FormulaBuilder::parse_not);
}

// operand (keyword operand)*: each keyword emits a jump over the next
// operand, taken when the first operand alone decides the result.
bool FormulaBuilder::parse_short_circuit(TokenKind keyword, Code jump, bool (FormulaBuilder::*operand)()) {
  if (!(this->*operand)()) return false;
  while (token_.kind == keyword) {
    advance();
    // The jump's target is unknown until the second operand is emitted, so its place is kept and
    // filled in below. "t > 1 and x < 2" has the jump at 3 and truth at 7, so the target is 8. In
    // "a and b and c" the first jump lands on the second, which tests the result again.
    std::size_t at = formula_.code_.size();
    emit(jump);
    if (!(this->*operand)()) return false;
    emit(Code::truth);
    formula_.code_[at].index = static_cast<std::uint32_t>(formula_.code_.size());
  }
  return true;
}

// Binds looser than a comparison, so "not x < 2" negates the whole comparison.
bool FormulaBuilder::parse_not() {
  if (token_.kind != TokenKind::keywordNot) return parse_comparison();
  if (!enter()) return false;
  advance();
  if (!parse_not()) return false;
  emit(Code::logicNot);
  leave();
  return true;
}

// One comparison at most: "1 < 2 < 3" leaves the second "<" unexpected.
bool FormulaBuilder::parse_comparison() {
  if (!parse_sum()) return false;
  Code code;
  switch (token_.kind) {
    case TokenKind::less: code = Code::less; break;
    case TokenKind::greater: code = Code::greater; break;
    case TokenKind::lessEqual: code = Code::lessEqual; break;
    case TokenKind::greaterEqual: code = Code::greaterEqual; break;
    case TokenKind::equal: code = Code::approxEqual; break;
    // Without a comparison sign the sum itself is the value.
    default: return true;
  }
  advance();
  if (!parse_sum()) return false;
  emit(code);
  return true;
}

bool FormulaBuilder::parse_sum() {
  if (!parse_term()) return false;
  // The loop makes equal operators group from the left: "5 - 2 - 1" emits 5, 2, subtract, 1,
  // subtract and gives 2.
  while (token_.kind == TokenKind::plus || token_.kind == TokenKind::minus) {
    Code code = token_.kind == TokenKind::plus ? Code::add : Code::subtract;
    advance();
    if (!parse_term()) return false;
    emit(code);
  }
  return true;
}

bool FormulaBuilder::parse_term() {
  if (!parse_factor()) return false;
  while (token_.kind == TokenKind::times || token_.kind == TokenKind::divide) {
    Code code = token_.kind == TokenKind::times ? Code::multiply : Code::divide;
    advance();
    if (!parse_factor()) return false;
    emit(code);
  }
  return true;
}

// Number tokens carry no sign, so "-3" is 3 followed by negate. A unary plus emits nothing but
// still counts as a level.
bool FormulaBuilder::parse_factor() {
  if (token_.kind != TokenKind::minus && token_.kind != TokenKind::plus) return parse_power();
  bool negate = token_.kind == TokenKind::minus;
  if (!enter()) return false;
  advance();
  if (!parse_factor()) return false;
  if (negate) emit(Code::negate);
  leave();
  return true;
}

// "^" takes a factor on its right, so it is right-associative and its
// exponent may carry a sign: "2^3^2" is 512, "2^-1" is 0.5, "-2^2" is -4.
bool FormulaBuilder::parse_power() {
  if (!parse_primary()) return false;
  if (token_.kind != TokenKind::caret) return true;
  if (!enter()) return false;
  advance();
  std::size_t exponent = formula_.code_.size();
  if (!parse_factor()) return false;
  const formula::Instruction& last = formula_.code_.back();
  // Only an exponent that is the single literal 2 becomes a square; "x^(2)" qualifies too, since
  // parentheses emit nothing. In "x^2^2" the exponent is two instructions, so the outer operator
  // stays a power. last refers into code_ and must not be read after the pop.
  if (formula_.code_.size() == exponent + 1 && last.code == Code::number && last.number == 2) {
    formula_.code_.pop_back();
    emit(Code::square);
  } else {
    emit(Code::power);
  }
  leave();
  return true;
}

bool FormulaBuilder::parse_primary() {
  // A copy, because advance() overwrites token_ while the name and position are still needed.
  formula::Token t = token_;
  switch (t.kind) {
    case TokenKind::number:
      advance();
      emit_number(t.number);
      return true;
    case TokenKind::openParen:
      if (!enter()) return false;
      advance();
      if (!parse_or()) return false;
      if (token_.kind != TokenKind::closeParen) return fail_unexpected();
      advance();
      leave();
      return true;
    case TokenKind::bracketName:
      if (t.name.empty()) return fail_unexpected();
      advance();
      if (token_.kind != TokenKind::dot) return fail_unexpected();
      return parse_body_quantity(t, t.name);
    case TokenKind::name:
      advance();
      // A word is a function only before "(", so a scene variable called "sin" can still be read
      // as a bare "sin".
      if (token_.kind == TokenKind::openParen) return parse_call(t);
      if (token_.kind == TokenKind::dot) return parse_body_quantity(t, t.name);
      // The constants come before scene names, so a bare "e" or "pi" is never looked up in the
      // scope.
      if (t.name == "pi" || t.name == "π") {
        emit_number(std::numbers::pi);
      } else if (t.name == "e") {
        emit_number(std::numbers::e);
      } else {
        emit_name(std::nullopt, t.name, formula::find_body_quantity(t.name), t.position);
      }
      return true;
    default:
      return fail_unexpected();
  }
}

// At the "." after a body name: the quantity name must follow.
bool FormulaBuilder::parse_body_quantity(const formula::Token& body_token, const std::string& body) {
  advance();
  if (token_.kind != TokenKind::name || token_.name != token_.text) return fail_unexpected();
  std::optional<BodyQuantity> q = formula::find_body_quantity(token_.name);
  // A wrong quantity is refused without a scope, while an unknown body shows only when names are
  // checked or bound.
  if (!q) return fail(FormulaError::Kind::notABodyQuantity, token_.name, token_.position);
  emit_name(body, token_.name, q, body_token.position);
  advance();
  return true;
}

// At the "(" after a name: arguments separated by "," or ";".
bool FormulaBuilder::parse_call(const formula::Token& name) {
  std::optional<formula::FunctionInfo> f = formula::find_function(name.name);
  if (!f || name.name != name.text) return fail(FormulaError::Kind::unknownFunction, name.name, name.position);
  if (!enter()) return false;
  advance();
  int count = 0;
  // "sin()" skips the loop with a count of 0 and fails on the argument count; in "min(1,)"
  // parse_or fails at the ")".
  if (token_.kind != TokenKind::closeParen) {
    for (;;) {
      if (!parse_or()) return false;
      ++count;
      if (token_.kind != TokenKind::comma) break;
      advance();
    }
    if (token_.kind != TokenKind::closeParen) return fail_unexpected();
  }
  if (count != f->arity) return fail(FormulaError::Kind::argumentCount, std::string(f->name), name.position, f->arity);
  advance();
  leave();
  // The arguments are already emitted in order. "if" gets no jump, so both of its branches are
  // computed before choose reduces the three values to one.
  if (f->function == formula::Function::if_) {
    emit(Code::choose);
  } else {
    emit(f->arity == 1 ? Code::function1 : Code::function2, static_cast<std::uint8_t>(f->function));
  }
  return true;
}

}  // namespace lab
