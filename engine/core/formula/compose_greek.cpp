/*
 * Rewrites Greek text in place, joining vowels with the marks that follow them and replacing oxia
 * letters by their tonos forms. Each character is tried against the last one written, so marks
 * build up step by step.
 */
#include "core/formula/compose_greek.h"

#include <cstddef>

namespace lab::formula {
namespace {

constexpr char32_t kAcute = 0x0301;
constexpr char32_t kAcuteTone = 0x0341;       // combining acute tone mark, canonically U+0301
constexpr char32_t kDiaeresis = 0x0308;
constexpr char32_t kDiaeresisAcute = 0x0344;  // combining dialytika tonos = U+0308 U+0301

struct Pair {
  char32_t base;
  char32_t mark;
  char32_t composed;
};

// The last two pairs start from an already composed letter: ι, U+0308, U+0301 becomes ϊ and then
// ΐ.
constexpr Pair kPairs[] = {
    {U'α', kAcute, U'ά'}, {U'ε', kAcute, U'έ'}, {U'η', kAcute, U'ή'}, {U'ι', kAcute, U'ί'},
    {U'ο', kAcute, U'ό'}, {U'υ', kAcute, U'ύ'}, {U'ω', kAcute, U'ώ'}, {U'Α', kAcute, U'Ά'},
    {U'Ε', kAcute, U'Έ'}, {U'Η', kAcute, U'Ή'}, {U'Ι', kAcute, U'Ί'}, {U'Ο', kAcute, U'Ό'},
    {U'Υ', kAcute, U'Ύ'}, {U'Ω', kAcute, U'Ώ'}, {U'ι', kDiaeresis, U'ϊ'}, {U'υ', kDiaeresis, U'ϋ'},
    {U'Ι', kDiaeresis, U'Ϊ'}, {U'Υ', kDiaeresis, U'Ϋ'}, {U'ϊ', kAcute, U'ΐ'}, {U'ϋ', kAcute, U'ΰ'},
};

// Letters with oxia (U+1F71...) are canonically the same as those with tonos.
struct Single {
  char32_t from;
  char32_t to;
};

constexpr Single kSingles[] = {
    {0x1F71, U'ά'}, {0x1F73, U'έ'}, {0x1F75, U'ή'}, {0x1F77, U'ί'}, {0x1F79, U'ό'}, {0x1F7B, U'ύ'},
    {0x1F7D, U'ώ'}, {0x1FBB, U'Ά'}, {0x1FC9, U'Έ'}, {0x1FCB, U'Ή'}, {0x1FDB, U'Ί'}, {0x1FF9, U'Ό'},
    {0x1FEB, U'Ύ'}, {0x1FFB, U'Ώ'}, {0x1FD3, U'ΐ'}, {0x1FE3, U'ΰ'},
};

char32_t compose(char32_t base, char32_t mark) {
  for (const Pair& p : kPairs)
    if (p.base == base && p.mark == mark) return p.composed;
  // Zero means no pair, and callers use it as false.
  return 0;
}

char32_t single(char32_t c) {
  for (const Single& s : kSingles)
    if (s.from == c) return s.to;
  return c;
}

}  // namespace

void compose_greek(std::u32string& text) {
  // `out` never passes `i`, so a write cannot destroy a character still to be read.
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == kAcuteTone) c = kAcute;
    if (out > 0) {
      char32_t& last = text[out - 1];
      if (c == kDiaeresisAcute) {
        // Both steps must succeed before the letter changes. α has no diaeresis pair, so α with
        // U+0344 stays as two characters.
        char32_t with_diaeresis = compose(last, kDiaeresis);
        char32_t both = with_diaeresis ? compose(with_diaeresis, kAcute) : 0;
        if (both) {
          last = both;
          continue;
        }
      } else if (char32_t composed = compose(last, c)) {
        last = composed;
        continue;
      }
    }
    // The letter is converted before it is stored, so a following mark is matched against the
    // tonos form.
    text[out++] = single(c);
  }
  text.resize(out);
}

}  // namespace lab::formula
