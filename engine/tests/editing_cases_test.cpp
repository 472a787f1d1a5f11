// The editing cases of editing_cases.h on the native build; the wasm build
// runs them through tests/wasm/editing_cases.cpp.
#include <gtest/gtest.h>

#include "editing_cases.h"

namespace lab {
namespace {

TEST(EditingCases, EveryCaseHolds) {
  const std::vector<test::EditingOutcome> outcomes = test::run_editing_cases();
  EXPECT_GT(outcomes.size(), 20u);
  for (const test::EditingOutcome& o : outcomes) EXPECT_EQ(o.failure, "") << o.name;
}

}  // namespace
}  // namespace lab
