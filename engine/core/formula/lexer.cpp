#include "core/formula/lexer.h"

#include <string_view>

#include "core/formula/characters.h"
#include "core/formula/read_number.h"

namespace lab::formula {
namespace {

bool is_ascii_digit(const SourceText& s, std::size_t i) {
  char32_t c = s.base(i);
  return c >= U'0' && c <= U'9' && s.is(i, c);
}

// The eight keyword spellings; whole words only (a name is read to its end
// before it is compared, so "andy" and "ήλιος" stay names).
TokenKind keyword(std::string_view word) {
  if (word == "and" || word == "και" || word == "καί") return TokenKind::keywordAnd;
  if (word == "or" || word == "ή") return TokenKind::keywordOr;
  if (word == "not" || word == "όχι" || word == "οχι") return TokenKind::keywordNot;
  return TokenKind::name;
}

struct Symbol {
  char32_t first;
  char32_t second;  // 0 for a one-character symbol
  TokenKind kind;
};

// Two-character symbols come first so that "<=" is not read as "<".
constexpr Symbol kSymbols[] = {
    {U'<', U'=', TokenKind::lessEqual}, {U'>', U'=', TokenKind::greaterEqual},
    {U'=', U'=', TokenKind::equal},     {U'&', U'&', TokenKind::keywordAnd},
    {U'|', U'|', TokenKind::keywordOr}, {U'≤', 0, TokenKind::lessEqual},
    {U'≥', 0, TokenKind::greaterEqual}, {U'<', 0, TokenKind::less},
    {U'>', 0, TokenKind::greater},      {U'=', 0, TokenKind::equal},
    {U'+', 0, TokenKind::plus},         {U'-', 0, TokenKind::minus},
    {U'−', 0, TokenKind::minus},        {U'*', 0, TokenKind::times},
    {U'×', 0, TokenKind::times},        {U'·', 0, TokenKind::times},
    {U'/', 0, TokenKind::divide},       {U'÷', 0, TokenKind::divide},
    {U'^', 0, TokenKind::caret},        {U'(', 0, TokenKind::openParen},
    {U')', 0, TokenKind::closeParen},   {U',', 0, TokenKind::comma},
    {U';', 0, TokenKind::comma},        {U'.', 0, TokenKind::dot},
    {U'∧', 0, TokenKind::keywordAnd},   {U'∨', 0, TokenKind::keywordOr},
    {U'!', 0, TokenKind::keywordNot},   {U'¬', 0, TokenKind::keywordNot},
};

}  // namespace

std::size_t Lexer::skip_spaces(std::size_t i) const {
  while (i < source_.size() && character_class(source_.base(i)) == CharacterClass::space) ++i;
  return i;
}

std::size_t Lexer::word_end(std::size_t i) const {
  while (i < source_.size() && is_name_part(source_.base(i))) ++i;
  return i;
}

bool Lexer::is_keyword_at(std::size_t first, std::size_t end) const {
  return keyword(source_.text(first, end)) != TokenKind::name;
}

Token Lexer::next() {
  std::size_t start = skip_spaces(at_);
  if (start >= source_.size()) {
    at_ = start;
    return Token{TokenKind::end, start, "", "", 0};
  }
  if (is_ascii_digit(source_, start)) return lex_number(start);
  if (source_.is(start, U'[')) return lex_bracket(start);
  if (is_name_start(source_.base(start))) return lex_word(start);
  return lex_symbol(start);
}

// Digits, an optional "." with digits, an optional exponent: "e" or "E", an
// optional sign and digits. A "." or "e" without digits after it is not
// part of the number.
Token Lexer::lex_number(std::size_t start) {
  std::size_t i = start;
  while (is_ascii_digit(source_, i)) ++i;
  if (source_.is(i, U'.') && is_ascii_digit(source_, i + 1)) {
    i += 1;
    while (is_ascii_digit(source_, i)) ++i;
  }
  if (source_.is(i, U'e') || source_.is(i, U'E')) {
    std::size_t j = i + 1;
    if (source_.is(j, U'+') || source_.is(j, U'-')) ++j;
    if (is_ascii_digit(source_, j)) {
      while (is_ascii_digit(source_, j)) ++j;
      i = j;
    }
  }
  at_ = i;
  Token t{TokenKind::number, start, source_.text(start, i), "", 0};
  t.number = read_number(t.text);
  return t;
}

// A word, or several words separated by spaces and followed by "." (a body
// name with spaces written plainly, "Κύβος Α.vx"); a keyword ends such a name.
Token Lexer::lex_word(std::size_t start) {
  std::size_t end = word_end(start);
  std::string first = source_.text(start, end);
  TokenKind kind = keyword(first);
  if (kind != TokenKind::name) {
    at_ = end;
    return Token{kind, start, first, "", 0};
  }
  std::string joined = first;
  std::size_t last_end = end;
  for (;;) {
    std::size_t w = skip_spaces(last_end);
    if (w == last_end || w >= source_.size() || !is_name_part(source_.base(w))) break;
    std::size_t w_end = word_end(w);
    if (is_keyword_at(w, w_end)) break;
    joined += ' ';
    joined += source_.text(w, w_end);
    last_end = w_end;
  }
  if (last_end != end && source_.is(skip_spaces(last_end), U'.')) {
    at_ = last_end;
    return Token{TokenKind::name, start, source_.text(start, last_end), joined, 0};
  }
  at_ = end;
  return Token{TokenKind::name, start, first, first, 0};
}

// "[" name "]": any characters but "]", spaces at either end dropped.
Token Lexer::lex_bracket(std::size_t start) {
  std::size_t close = start + 1;
  while (close < source_.size() && !source_.is(close, U']')) ++close;
  if (close >= source_.size()) {
    // Reported where more text was needed: at the end.
    at_ = source_.size();
    return Token{TokenKind::unclosedBracket, source_.size(), source_.text(start, close), "", 0};
  }
  std::size_t first = skip_spaces(start + 1);
  std::size_t last = close;
  while (last > first && character_class(source_.base(last - 1)) == CharacterClass::space) --last;
  at_ = close + 1;
  return Token{TokenKind::bracketName, start, source_.text(start, close + 1), source_.text(first, last), 0};
}

Token Lexer::lex_symbol(std::size_t start) {
  for (const Symbol& s : kSymbols) {
    if (!source_.is(start, s.first)) continue;
    if (s.second != 0 && !source_.is(start + 1, s.second)) continue;
    std::size_t end = start + (s.second != 0 ? 2 : 1);
    at_ = end;
    return Token{s.kind, start, source_.text(start, end), "", 0};
  }
  at_ = start + 1;
  return Token{TokenKind::other, start, source_.text(start, start + 1), "", 0};
}

}  // namespace lab::formula
