// The marks drawn over strings and tanks.
#include <gtest/gtest.h>

#include <cmath>

#include "domains/waves/marks.h"

namespace lab::waves {
namespace {

// 2.4 m/s at 1 Hz: λ = 2.4 m on a 4.8 m string.
TEST(WaveMarks, NodesAndAntinodesStartAtTheFarEndInHalfWavelengths) {
  WaveString s;
  s.length = 4.8;
  s.speed = 2.4;
  s.frequency = 1;
  s.left = WaveString::Left::oscillator;
  const StringMarks fixed = string_marks(s);
  const std::vector<double> nodes = {4.8, 3.6, 2.4, 1.2, 0};
  ASSERT_EQ(fixed.nodes.size(), nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_NEAR(fixed.nodes[i], nodes[i], 1e-12);
  ASSERT_EQ(fixed.antinodes.size(), 4u);
  EXPECT_NEAR(fixed.antinodes[0], 4.2, 1e-12);
  EXPECT_NEAR(fixed.antinodes[3], 0.6, 1e-12);

  s.right = WaveString::Right::free;  // the ends swap
  const StringMarks free = string_marks(s);
  EXPECT_NEAR(free.antinodes[0], 4.8, 1e-12);
  EXPECT_NEAR(free.nodes[0], 4.2, 1e-12);

  for (double v : fixed.nodes) EXPECT_GE(v, 0);  // a last step a rounding below 0 is raised to it

  s.right = WaveString::Right::open;
  EXPECT_TRUE(string_marks(s).nodes.empty());
  s.right = WaveString::Right::fixed;
  s.left = WaveString::Left::pulse;
  EXPECT_TRUE(string_marks(s).antinodes.empty());
  s.left = WaveString::Left::oscillator;
  s.speed = 1e-12;  // a tiny wavelength lists no more marks than the string has points
  EXPECT_LE(string_marks(s).nodes.size(), 602u);
}

TEST(WaveMarks, TankLinesNeedTwoCoherentSources) {
  RippleTank t;
  t.sources = 1;
  EXPECT_TRUE(tank_marks(t).lines.empty());
  t.sources = 2;
  t.barrier = RippleTank::Barrier::singleSlit;
  EXPECT_TRUE(tank_marks(t).lines.empty());
  // The slits of a double slit are the sources: 1 m apart, λ = 2/3 m, so
  // path differences 0, λ/2 and λ lie below 1 m; lines start at the wall.
  t.barrier = RippleTank::Barrier::doubleSlit;
  const TankMarks marks = tank_marks(t);
  ASSERT_EQ(marks.lines.size(), 5u);
  EXPECT_EQ(marks.maxima, (std::vector<bool>{true, false, false, true, true}));
  EXPECT_EQ(marks.lines[0], (std::vector<double>{-1.5, 0, 4, 0}));
  for (const auto& line : marks.lines) {
    ASSERT_GE(line.size(), 4u);
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
      EXPECT_GE(line[i], -1.5);
      EXPECT_LE(line[i], 4);
      EXPECT_LE(std::fabs(line[i + 1]), 2.5);
    }
  }
  // Each point of the first zero line is λ/2 nearer one slit than the other.
  const auto& zero = marks.lines[1];
  for (std::size_t i = 0; i + 1 < zero.size(); i += 2) {
    const double r1 = std::hypot(zero[i] + 1.5, zero[i + 1] - 0.5), r2 = std::hypot(zero[i] + 1.5, zero[i + 1] + 0.5);
    EXPECT_NEAR(std::fabs(r1 - r2), 1.0 / 3, 1e-9);
  }
  t.speed = 1e-9;  // orders past the cap are not drawn
  EXPECT_LE(tank_marks(t).lines.size(), 201u);
}

}  // namespace
}  // namespace lab::waves
