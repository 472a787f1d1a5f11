#pragma once
// Recursive-descent parser that emits the flattened program directly. The
// recursion deepens only through brackets, calls, signs, "not" and the
// right side of "^", and each of those counts against the nesting cap.
#include <optional>
#include <string_view>

#include "core/formula/formula.h"
#include "core/formula/lexer.h"

namespace lab {

class FormulaBuilder {
 public:
  FormulaBuilder(std::string_view text, const formula::SourceText& source);
  FormulaResult parse();

 private:
  bool parse_or();
  bool parse_and();
  bool parse_not();
  bool parse_comparison();
  bool parse_sum();
  bool parse_term();
  bool parse_factor();
  bool parse_power();
  bool parse_primary();
  bool parse_call(const formula::Token& name);
  bool parse_body_quantity(const formula::Token& body_token, const std::string& body);
  bool parse_short_circuit(formula::TokenKind keyword, formula::Code jump, bool (FormulaBuilder::*operand)());

  void advance() { token_ = lexer_.next(); }
  bool enter();
  void leave() { --depth_; }
  bool fail_unexpected();
  bool fail(FormulaError::Kind kind, std::string text, std::size_t position, int count = 0);

  void emit(formula::Code code, std::uint8_t detail = 0);
  void emit_number(double value);
  void emit_name(std::optional<std::string> body, std::string name, std::optional<BodyQuantity> quantity,
                 std::size_t position);
  std::optional<int> stack_need() const;

  formula::Lexer lexer_;
  formula::Token token_;
  int depth_ = 0;
  Formula formula_;
  std::optional<FormulaError> error_;
};

}  // namespace lab
