/*
 * Checks the wording of formula errors, both inside the messages that quote a stored formula and
 * after translation.
 */
#include <gtest/gtest.h>

#include "core/formula/formula.h"
#include "core/support/translate.h"

namespace lab {
namespace {

FormulaError error_of(const char* text) {
  FormulaResult r = compile_formula(text);
  EXPECT_FALSE(r.ok()) << text;
  // The default error keeps the test going when a text compiles unexpectedly; the EXPECT above has
  // already recorded the failure.
  return r.ok() ? FormulaError{} : r.error();
}

TEST(FormulaMessages, StoredFormulasThatDoNotReadAreNamed) {
  EXPECT_EQ(formula_does_not_read("2 +", error_of("2 +")), "The formula \"2 +\" does not read: The formula ends too soon");
  EXPECT_EQ(formula_cannot_be_read("foo(1)", error_of("foo(1)")),
            "The formula 'foo(1)' cannot be read: Unknown function \u201Cfoo\u201D");
}

TEST(FormulaMessages, DescriptionsGoThroughTheTranslationTable) {
  set_translations(R"({"Write a formula": "Γράψε έναν τύπο"})");
  EXPECT_EQ(describe_formula_error(error_of("")), "Γράψε έναν τύπο");
  // The translations outlive the call that sets them, so they are cleared here, or later tests
  // would meet Greek text.
  set_translations("");
  EXPECT_EQ(describe_formula_error(error_of("")), "Write a formula");
}

}  // namespace
}  // namespace lab
