// The textbook instrument readings (instruments_textbook_cases.h) in the native build.
#include <gtest/gtest.h>

#include "tests/instruments_textbook_cases.h"

namespace lab {
namespace {

TEST(InstrumentsTextbook, ReadingsMatchTheirFormulas) {
  for (const test::instruments::Case& c : test::instruments::cases()) {
    EXPECT_NEAR(c.measure(), c.expected, c.tolerance) << c.name << " (" << c.why << ")";
  }
}

}  // namespace
}  // namespace lab
