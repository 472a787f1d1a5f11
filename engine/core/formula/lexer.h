#pragma once
// Splits a formula's text into tokens on demand, one at a time, so that a
// parse that stops early never scans the rest.
#include <cstddef>
#include <string>

#include "core/formula/source_text.h"

namespace lab::formula {

enum class TokenKind {
  end,
  number,
  name,         // a word; `name` holds it, or several words joined before a "."
  bracketName,  // "[Κύβος Α]": `name` holds the text inside
  unclosedBracket,
  plus, minus, times, divide, caret,
  less, greater, lessEqual, greaterEqual, equal,
  keywordAnd, keywordOr, keywordNot,
  openParen, closeParen, comma, dot,
  other,  // a character the language has no use for
};

struct Token {
  TokenKind kind = TokenKind::end;
  std::size_t position = 0;  // character index of its start
  std::string text;          // as written, for messages
  std::string name;
  double number = 0;
};

class Lexer {
 public:
  explicit Lexer(const SourceText& source) : source_(source) {}
  Token next();

 private:
  std::size_t skip_spaces(std::size_t i) const;
  std::size_t word_end(std::size_t i) const;
  bool is_keyword_at(std::size_t first, std::size_t end) const;
  Token lex_number(std::size_t start);
  Token lex_word(std::size_t start);
  Token lex_bracket(std::size_t start);
  Token lex_symbol(std::size_t start);

  const SourceText& source_;
  std::size_t at_ = 0;
};

}  // namespace lab::formula
