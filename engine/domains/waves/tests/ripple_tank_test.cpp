// Textbook behaviour of the ripple tank: the interference of two sources,
// diffraction by a single slit, the barrier's wall cells, an absorbing
// border, and a grid that never blows up.
#include <gtest/gtest.h>

#include <cmath>

#include "domains/waves/marks.h"
#include "domains/waves/tests/wave_run.h"

namespace lab::waves {
namespace {

using test::degrees;
using test::radians;

// 8 m square with waves at 1 m/s: 200 × 200 cells of 4 cm.
RippleTank square_tank() {
  RippleTank t;
  t.height = 8;
  return t;
}

// Two sources 1.2 m apart at 1.5 Hz (λ = 2/3 m): on a circle of 4 m round
// their midpoint the amplitude vanishes where d·sin θ = (m + ½)λ and peaks
// where d·sin θ = mλ. The first-order lobe is broad and 4 m is not yet far
// field, so its peak is placed less closely than the sharp zeros.
TEST(RippleTank, TwoSourcesInterfereWithMaximaAtDSinThetaEqualsMLambda) {
  const RippleTank t = square_tank();
  const double lambda = t.speed / t.frequency, d = t.sourceSeparation;
  RippleTankState s = build_tank(t);
  test::run_until(s, 9, step_tank);
  const std::vector<double> amplitude = test::tank_rms(s, 2);
  const double cx = -t.width / 2 + 0.6;
  const auto on_circle = [&](double deg) {
    return test::tank_value_at(s, amplitude, cx + 4 * std::cos(radians(deg)), 4 * std::sin(radians(deg)));
  };
  const double zero = degrees(std::asin(lambda / (2 * d)));  // 16.1°
  const double first = degrees(std::asin(lambda / d));       // 33.7°
  EXPECT_NEAR(test::arg_extreme(on_circle, 5, 28, false), zero, 1.5);
  EXPECT_NEAR(test::arg_extreme(on_circle, -28, -5, false), -zero, 1.5);
  EXPECT_NEAR(test::arg_extreme(on_circle, -10, 10, true), 0, 1);
  EXPECT_NEAR(test::arg_extreme(on_circle, 25, 45, true), first, 3.5);
  EXPECT_NEAR(test::arg_extreme(on_circle, -45, -25, true), -first, 3.5);
  EXPECT_LT(on_circle(zero), 0.15 * on_circle(0));
  EXPECT_GT(on_circle(first), 0.8 * on_circle(0));
  // The marks list the central maximum, then both branches of each path
  // difference λ/2 (zero), λ (maximum) and 3λ/2 (zero) below 2·d/2.
  const TankMarks marks = tank_marks(t);
  ASSERT_EQ(marks.lines.size(), 7u);
  EXPECT_EQ(marks.maxima, (std::vector<bool>{true, false, false, true, true, false, false}));
}

// A plane wave of λ = 0.5 m through a slit 1 m wide: the first zero of the
// diffraction pattern, 3 m past the slit, lies where a·sin θ = λ (30°).
TEST(RippleTank, ASingleSlitsFirstMinimumIsWhereASinThetaEqualsLambda) {
  RippleTank t = square_tank();
  t.frequency = 2;
  t.sources = 0;
  t.barrier = RippleTank::Barrier::singleSlit;
  t.barrierX = 1.5;
  t.slitWidth = 1;
  RippleTankState s = build_tank(t);
  test::run_until(s, 16, step_tank);
  const std::vector<double> amplitude = test::tank_rms(s, 2);
  const double slitX = t.barrierX - t.width / 2;
  const auto on_circle = [&](double deg) {
    return test::tank_value_at(s, amplitude, slitX + 3 * std::cos(radians(deg)), 3 * std::sin(radians(deg)));
  };
  for (double side : {1.0, -1.0}) {
    const double minimum = test::arg_extreme(on_circle, side > 0 ? 15 : -42, side > 0 ? 42 : -15, false);
    EXPECT_NEAR(minimum, side * 30, 3);
    EXPECT_LT(on_circle(minimum), 0.2 * on_circle(0));
  }
}

TEST(RippleTank, TheBarrierIsTwoColumnsOfWallOutsideItsSlits) {
  RippleTank t;  // 8 × 5 m: 125 rows of 4 cm
  t.barrier = RippleTank::Barrier::doubleSlit;
  t.slitWidth = 0.3;
  t.slitSeparation = 1;
  const TankGrid grid(t);
  ASSERT_EQ(grid.rows, 125);
  const std::vector<std::uint8_t> wall = tank_walls(t, grid);
  const int b = int(std::lround(t.barrierX / grid.dx));  // column 62 and 63
  int open = 0;
  for (int j = 0; j < grid.rows; ++j) {
    const double y = grid.dx * (j + 0.5) - t.height / 2;
    const bool inSlit = std::fabs(y - 0.5) <= 0.15 || std::fabs(y + 0.5) <= 0.15;
    open += inSlit;
    EXPECT_EQ(wall[std::size_t(j) * 200 + b], !inSlit) << j;
    EXPECT_EQ(wall[std::size_t(j) * 200 + b + 1], !inSlit) << j;
    EXPECT_EQ(wall[std::size_t(j) * 200 + b + 2], 0) << j;
  }
  EXPECT_EQ(open, 2 * 8);  // 0.3 m of 4 cm rows centred on each slit
  t.barrier = RippleTank::Barrier::none;
  const std::vector<std::uint8_t> none = tank_walls(t, grid);
  EXPECT_EQ(std::count(none.begin(), none.end(), 1), 0);
}

// One source: the circular waves run into the sponge border without coming
// back, so along a ray the amplitude falls off as 1/√r with no standing
// pattern of reflected waves on it.
TEST(RippleTank, TheBorderAbsorbsCircularWaves) {
  RippleTank t = square_tank();
  t.sources = 1;
  RippleTankState s = build_tank(t);
  test::run_until(s, 12, step_tank);
  const std::vector<double> top = test::tank_envelope(s, 2 / t.frequency);
  std::vector<double> scaled;
  for (double r = 1; r <= 5.5; r += 0.1) scaled.push_back(test::tank_value_at(s, top, -3.4 + r, 0.02) * std::sqrt(r));
  double mean = 0;
  for (double v : scaled) mean += v / double(scaled.size());
  for (double v : scaled) EXPECT_NEAR(v, mean, 0.25 * mean);
}

TEST(RippleTank, UnusualValuesStayFinite) {
  std::vector<RippleTank> setups(3);
  setups[0].speed = -1;
  setups[1].speed = 1e-12;
  setups[2].sources = 0;
  setups[2].width = 0.5;  // the plane-wave column lies beyond the grid
  for (const RippleTank& t : setups) {
    RippleTankState s = build_tank(t);
    for (int i = 0; i < 300; ++i) step_tank(s);
    for (float u : s.u) ASSERT_TRUE(std::isfinite(u));
  }
}

}  // namespace
}  // namespace lab::waves
