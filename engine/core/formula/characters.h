#pragma once
// Character classes of the formula language, decided once for both builds:
// letters are Unicode categories L*, digits Nd, and "extend" characters
// (combining marks, joiners, emoji modifiers) belong to the character before
// them. The table is generated (make_character_table.py), never taken from
// the C library's locale, so native and wasm builds lex identically.
#include <cstddef>
#include <cstdint>

namespace lab::formula {

enum class CharacterClass : std::uint8_t { other, letter, digit, extend, space };

struct CharacterRange {
  char32_t first;
  char32_t last;
  CharacterClass klass;
};

extern const CharacterRange kCharacterRanges[];
extern const std::size_t kCharacterRangeCount;

CharacterClass character_class(char32_t c);

// Letters, digits and "_" make up names; a name starts with a letter or "_".
inline bool is_name_start(char32_t c) { return c == U'_' || character_class(c) == CharacterClass::letter; }
inline bool is_name_part(char32_t c) {
  CharacterClass k = character_class(c);
  return c == U'_' || k == CharacterClass::letter || k == CharacterClass::digit;
}

}  // namespace lab::formula
