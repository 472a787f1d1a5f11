#include <gtest/gtest.h>

#include "core/support/limits.h"
#include "domains/waves/probe_trace.h"

namespace lab::waves {
namespace {

TEST(ProbeTrace, PastEightSecondsOnlyTheLastFourAreKept) {
  ProbeTrace trace;
  for (int i = 0; i <= 800; ++i) record_probe(trace, i * 0.01, i);
  EXPECT_EQ(trace.size(), 801u);  // 8 s exactly: all of it
  record_probe(trace, 8.01, 801);
  EXPECT_NEAR(trace.front().time, 4.01, 1e-9);
  EXPECT_EQ(trace.back().value, 801);
}

// Tiny time steps fill the trace long before it spans 8 s: it is thinned
// evenly, its first entry kept, and never holds more than its cap.
TEST(ProbeTrace, ATraceOfTinyStepsIsThinnedEvenly) {
  ProbeTrace trace;
  for (int i = 0; i < 50000; ++i) {
    record_probe(trace, i * 1e-6, i);
    ASSERT_LE(trace.size(), limits::kMaxProbeTraceEntries);
  }
  EXPECT_EQ(trace.front().value, 0);
  EXPECT_GT(trace.size(), limits::kMaxProbeTraceEntries / 2);
  for (std::size_t i = 1; i < trace.size(); ++i) ASSERT_LT(trace[i - 1].time, trace[i].time);
}

}  // namespace
}  // namespace lab::waves
