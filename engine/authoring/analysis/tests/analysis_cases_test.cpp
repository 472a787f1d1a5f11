/*
 * Runs the shared case table and expects an empty failure text from each outcome.
 */
#include <gtest/gtest.h>

#include "analysis_cases.h"

namespace lab::test {
namespace {

TEST(AnalysisCases, EveryFitAndStatisticCaseHolds) {
  for (const AnalysisOutcome& o : run_analysis_cases()) EXPECT_EQ(o.failure, "") << o.name;
}

}  // namespace
}  // namespace lab::test
