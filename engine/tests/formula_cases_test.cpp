#include <gtest/gtest.h>

#include "formula_case_runner.h"
#include "test_files.h"

namespace lab {
namespace {

// The same table runs on the wasm build (tests/wasm/formula_cases.test.mjs).
TEST(FormulaCases, EveryCaseOfTheTableHolds) {
  std::vector<test::FormulaCaseOutcome> outcomes = test::run_formula_cases(test::read_data("formula_cases.json"));
  ASSERT_GT(outcomes.size(), 1u) << (outcomes.empty() ? "" : outcomes[0].failure);
  for (const test::FormulaCaseOutcome& o : outcomes) EXPECT_EQ(o.failure, "") << o.name;
}

}  // namespace
}  // namespace lab
