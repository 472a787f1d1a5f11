// Textbook behaviour of the finite-difference string: standing waves at the
// harmonics of a string held at both ends, the wave speed, and reflection
// at fixed, free and non-reflecting ends.
#include <gtest/gtest.h>

#include <cmath>

#include "domains/waves/marks.h"
#include "domains/waves/tests/wave_run.h"

namespace lab::waves {
namespace {

using test::run_until;

WaveString pulse_string(WaveString::Right right) {
  WaveString s;  // length 6 m, speed 2 m/s, one pulse of 0.4 m lasting 0.5 s
  s.right = right;
  return s;
}

// Driven at 0.25·n Hz, a string of 4.8 m with waves at 2.4 m/s held at its
// far end stands in its n-th harmonic: n − 1 nodes between the ends, L/n apart.
TEST(WaveString, TheNthHarmonicHasNMinusOneNodesLOverNApart) {
  for (int n : {2, 3, 4}) {
    SCOPED_TRACE(n);
    WaveString w;
    w.length = 4.8;
    w.speed = 2.4;
    w.left = WaveString::Left::oscillator;
    w.amplitude = 0.01;
    w.frequency = 0.25 * n;
    WaveStringState s = build_string(w);
    run_until(s, 30, step_string);
    const std::vector<double> top = test::string_envelope(s, 1 / w.frequency);
    std::vector<double> nodes;
    for (int i = 2; i < kStringSegments - 1; ++i) {
      if (top[i] < top[i - 1] && top[i] <= top[i + 1]) nodes.push_back(i * s.dx);
    }
    ASSERT_EQ(nodes.size(), std::size_t(n - 1));
    for (int k = 1; k < n; ++k) EXPECT_NEAR(nodes[k - 1], k * w.length / n, 1.5 * s.dx);
    // Undamped, the antinodes grow at resonance; the nodes move only as much as the drive.
    EXPECT_GT(*std::max_element(top.begin(), top.end()), 10 * w.amplitude);
    for (double x : nodes) EXPECT_LT(top[std::size_t(std::lround(x / s.dx))], 1.05 * w.amplitude);
    // The marks put the nodes where the string has them, ends included.
    const StringMarks marks = string_marks(w);
    ASSERT_EQ(marks.nodes.size(), std::size_t(n + 1));
    for (int k = 1; k < n; ++k) EXPECT_NEAR(marks.nodes[std::size_t(n - k)], nodes[k - 1], 1.5 * s.dx);
    EXPECT_EQ(marks.antinodes.size(), std::size_t(n));
  }
}

// v = √(T/μ): with T = 8 N and μ = 0.5 kg/m a pulse runs at 4 m/s; its peak
// leaves the end at a quarter period (0.25 s) and passes 4 m at 1.25 s.
TEST(WaveString, APulseTravelsAtTheSquareRootOfTensionOverLinearDensity) {
  WaveString w;
  w.length = 10;
  w.speed = std::sqrt(8 / 0.5);
  WaveStringState s = build_string(w);
  for (double t : {0.75, 1.25, 2.0}) {
    run_until(s, t, step_string);
    const auto peak = std::max_element(s.y.begin(), s.y.end());
    EXPECT_NEAR((peak - s.y.begin()) * s.dx, 4 * (t - 0.25), 2 * s.dx) << t;
    EXPECT_NEAR(*peak, w.amplitude, 0.01);
  }
}

// The pulse's peak, reflected at the far end of the 6 m string, is back at
// 3.5 m after 4.5 s: inverted by a fixed end, upright from a free one, and
// absent (under 5 % of the pulse) past a non-reflecting end.
TEST(WaveString, FixedEndsInvertFreeEndsKeepAndOpenEndsAbsorb) {
  struct Case {
    WaveString::Right right;
    double peak;
  };
  for (const Case& c : {Case{WaveString::Right::fixed, -0.4}, Case{WaveString::Right::free, 0.4},
                        Case{WaveString::Right::open, 0}}) {
    SCOPED_TRACE(int(c.right));
    WaveStringState s = build_string(pulse_string(c.right));
    run_until(s, 4.5, step_string);
    EXPECT_NEAR(string_height_at(s, 3.5), c.peak, 0.02);
    if (c.right == WaveString::Right::open) {
      for (double y : s.y) EXPECT_LT(std::fabs(y), 0.05 * 0.4);
    }
    // Nearly back at the driven end after 6 s.
    run_until(s, 5.75, step_string);
    EXPECT_NEAR(string_height_at(s, 1.0), c.peak, 0.02);
  }
}

TEST(WaveString, APulseFromTheRightEndRunsLeft) {
  WaveString w = pulse_string(WaveString::Right::fixed);
  w.left = WaveString::Left::fixed;
  w.rightPulse = -0.2;
  WaveStringState s = build_string(w);
  run_until(s, 1.25, step_string);
  EXPECT_NEAR(string_height_at(s, 6 - 2), -0.2, 0.01);
}

// The time step keeps the scheme at its stability limit: a speed below zero
// (floored only where it divides), a huge damping or a probe off the string
// never turns the displacements into infinities.
TEST(WaveString, UnusualValuesStayFinite) {
  std::vector<WaveString> setups(4);
  for (WaveString& w : setups) w.left = WaveString::Left::oscillator;
  setups[0].speed = -2;
  setups[1].speed = 1e-12;
  setups[2].damping = 1e9;
  setups[3].probe = 100;
  for (const WaveString& w : setups) {
    WaveStringState s = build_string(w);
    for (int i = 0; i < 2000; ++i) step_string(s);
    for (double y : s.y) ASSERT_TRUE(std::isfinite(y));
  }
}

}  // namespace
}  // namespace lab::waves
