/*
 * Runs each textbook case's measurement and compares it with the expected figure within that
 * case's tolerance.
 */
#include <gtest/gtest.h>

#include "textbook_cases.h"

namespace lab {
namespace {

TEST(TextbookCircuits, MatchTheirClosedFormFigures) {
  for (const test::textbook::Case& c : test::textbook::cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.measure(), c.expected, c.tolerance) << c.why;
  }
}

}  // namespace
}  // namespace lab
