// The statistics one run is reduced to, on series of known shape.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/readouts/run_statistic.h"

namespace lab {
namespace {

// Samples f at 120 per second from 0 up to the given time, so sampled(5, f) gives 601 samples. The
// time comes from the integer index instead of a running sum, which keeps rounding errors from
// building up.
std::vector<TimedValue> sampled(double seconds, double (*f)(double)) {
  std::vector<TimedValue> s;
  for (int i = 0; i <= int(seconds * 120); ++i) s.push_back({i / 120.0, f(i / 120.0)});
  return s;
}

// The sine peaks at 0.25, 1.25 and so on to 5.25, all inside 5.3 seconds. Six maxima span five
// periods: (5.25 - 0.25) / 5 = 1.
TEST(RunStatistic, PeriodOfASine) {
  const auto s = sampled(5.3, [](double t) { return std::sin(2 * std::numbers::pi * t); });
  EXPECT_NEAR(*run_statistic(s, Statistic::period, {}, {}), 1, 1e-4) << "the parabola refines each maximum";
  // Ripples on a slope rise by far less than a fifth of the range: no period.
  const auto slope = sampled(5, [](double t) { return t + 0.01 * std::sin(40 * t); });
  EXPECT_FALSE(run_statistic(slope, Statistic::period, {}, {}));
  EXPECT_FALSE(run_statistic({{0, 0}, {1, 1}, {2, 0}, {3, 1}}, Statistic::period, {}, {})) << "five samples at least";
}

TEST(RunStatistic, ValuesAtTimesAndContacts) {
  const std::vector<TimedValue> s{{0, 0}, {1, 10}, {2, 4}};
  EXPECT_EQ(*run_statistic(s, Statistic::maximum, {}, {}), 10);
  EXPECT_EQ(*run_statistic(s, Statistic::minimum, {}, {}), 0);
  EXPECT_EQ(*run_statistic(s, Statistic::final, {}, {}), 4);
  // Halfway between (1, 10) and (2, 4): 10 + (4 - 10) * 0.5 = 7.
  EXPECT_EQ(*run_statistic(s, Statistic::valueAtTime, 1.5, {}), 7);
  // The last sample is at 2, and nothing is extrapolated past it.
  EXPECT_FALSE(run_statistic(s, Statistic::valueAtTime, 2.5, {}));
  EXPECT_FALSE(run_statistic(s, Statistic::valueAtTime, {}, {}));
  EXPECT_EQ(*run_statistic(s, Statistic::atFirstContact, {}, 0.5), 5);
  // The contact time is handed back as given; the samples are not searched for it.
  EXPECT_EQ(*run_statistic(s, Statistic::firstContactTime, {}, 0.5), 0.5);
  EXPECT_FALSE(run_statistic(s, Statistic::firstContactTime, {}, {}));
  EXPECT_FALSE(run_statistic({}, Statistic::maximum, {}, {}));
}

}  // namespace
}  // namespace lab
