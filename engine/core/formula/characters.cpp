/*
 * Classifies a code point, by direct tests for ASCII and by a search of the range table for the
 * rest.
 */
#include "core/formula/characters.h"

namespace lab::formula {

CharacterClass character_class(char32_t c) {
  if (c < 0x80) {
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return CharacterClass::space;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return CharacterClass::letter;
    if (c >= '0' && c <= '9') return CharacterClass::digit;
    return CharacterClass::other;
  }
  // Binary search over the sorted, disjoint ranges.
  std::size_t lo = 0, hi = kCharacterRangeCount;
  // The range that may hold c lies in [lo, hi); when this is empty, c fell in a gap between
  // ranges.
  while (lo < hi) {
    std::size_t mid = lo + (hi - lo) / 2;
    const CharacterRange& r = kCharacterRanges[mid];
    if (c < r.first) {
      hi = mid;
    } else if (c > r.last) {
      lo = mid + 1;
    } else {
      return r.klass;
    }
  }
  return CharacterClass::other;
}

}  // namespace lab::formula
