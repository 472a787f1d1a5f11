/*
 * Checks the table of character ranges behind the names in formulas: first the order of its
 * ranges, then the classes looked up for sample characters and the two name predicates.
 */
#include <gtest/gtest.h>

#include "core/formula/characters.h"

namespace lab::formula {
namespace {

TEST(FormulaCharacters, TheTableIsSortedAndDisjoint) {
  for (std::size_t i = 0; i < kCharacterRangeCount; ++i) {
    EXPECT_LE(kCharacterRanges[i].first, kCharacterRanges[i].last);
    // Strict, because both ends of a range belong to it: 5–9 and 9–12 would fail, 5–9 and 10–12
    // pass.
    if (i > 0) EXPECT_LT(kCharacterRanges[i - 1].last, kCharacterRanges[i].first);
  }
}

TEST(FormulaCharacters, ClassesOfSomeCharacters) {
  struct Case {
    char32_t c;
    CharacterClass k;
  } cases[] = {
      {U'a', CharacterClass::letter},      {U'Ω', CharacterClass::letter},  {U'ά', CharacterClass::letter},
      {U'日', CharacterClass::letter},     {U'ß', CharacterClass::letter},  {U'7', CharacterClass::digit},
      {U'٣', CharacterClass::digit},       {0x0301, CharacterClass::extend}, {0x200D, CharacterClass::extend},
      {U' ', CharacterClass::space},       {0x00A0, CharacterClass::space}, {0x3000, CharacterClass::space},
      {U'_', CharacterClass::other},       {U'€', CharacterClass::other},   {U'π', CharacterClass::letter},
      {0x10FFFF, CharacterClass::other},   {0x1D400, CharacterClass::letter},
  };
  for (const Case& c : cases) EXPECT_EQ(character_class(c.c), c.k) << std::hex << static_cast<unsigned>(c.c);
  // The underscore has class other in the cases above and still starts a name, so the class alone
  // does not decide.
  EXPECT_TRUE(is_name_start(U'_'));
  EXPECT_FALSE(is_name_start(U'7'));
  EXPECT_TRUE(is_name_part(U'7'));
}

}  // namespace
}  // namespace lab::formula
