#pragma once
// A formula's text as the lexer walks it: UTF-8 decoded (a malformed byte
// reads as U+FFFD), Greek composed, and split into characters: extended
// grapheme clusters (CR LF, marks and joiners, Hangul syllables, emoji
// sequences, flags; without the rare Prepend rule, and with emoji taken by
// Unicode block). Positions in error messages count these characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lab::formula {

class SourceText {
 public:
  explicit SourceText(std::string_view utf8);

  std::size_t size() const { return characters_.size(); }
  // The first code point of character i; 0 past the end.
  char32_t base(std::size_t i) const { return i < characters_.size() ? points_[characters_[i].begin] : 0; }
  // True when character i is exactly the one code point c (no marks on it).
  bool is(std::size_t i, char32_t c) const;
  // Characters [first, end) as UTF-8.
  std::string text(std::size_t first, std::size_t end) const;

 private:
  struct Character {
    std::uint32_t begin;
    std::uint32_t end;
  };
  std::u32string points_;
  std::vector<Character> characters_;
};

// Number of code points in UTF-8 text, counting each malformed byte as one.
std::size_t count_code_points(std::string_view utf8);

}  // namespace lab::formula
