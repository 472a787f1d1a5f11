/*
 * Finds body references by walking the lexer's tokens with one token of lookahead: a name or
 * bracketed name equal to the old one counts only when a dot token follows. Text between
 * references is copied from the decoded source, so offsets count SourceText characters, not bytes.
 */
#include "core/formula/rename_body.h"

#include "core/formula/characters.h"
#include "core/formula/lexer.h"
#include "core/formula/source_text.h"

namespace lab {

namespace {

// Whether `name` lexes as one plain name followed by a ".".
bool plain_name(std::string_view name) {
  const std::string probe = std::string(name) + ".x";
  const formula::SourceText source(probe);
  formula::Lexer lexer(source);
  const formula::Token t = lexer.next();
  // Comparing the whole name rejects input of which the lexer takes only a first part as its name.
  return t.kind == formula::TokenKind::name && t.name == name && lexer.next().kind == formula::TokenKind::dot;
}

}  // namespace

std::string with_body_renamed(std::string_view formula, std::string_view from, std::string_view to) {
  const formula::SourceText source(formula);
  formula::Lexer lexer(source);
  std::string replacement;
  if (plain_name(to)) {
    replacement = to;
  } else {
    replacement.push_back('[');
    replacement.append(to);
    replacement.push_back(']');
  }
  std::string out;
  std::size_t copied = 0;  // characters of the source written so far
  formula::Token t = lexer.next();
  while (t.kind != formula::TokenKind::end) {
    formula::Token next = lexer.next();
    const bool name = t.kind == formula::TokenKind::name || t.kind == formula::TokenKind::bracketName;
    if (name && t.name == from && next.kind == formula::TokenKind::dot) {
      out += source.text(copied, t.position);
      out += replacement;
      // The token is measured again in characters, since its UTF-8 byte count is larger for
      // non-ASCII names.
      copied = t.position + formula::SourceText(t.text).size();
    }
    t = std::move(next);
  }
  // With nothing replaced the input returns byte for byte, without passing through decoding.
  if (copied == 0) return std::string(formula);
  out += source.text(copied, source.size());
  return out;
}

}  // namespace lab
