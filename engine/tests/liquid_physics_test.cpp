// Physical checks of the particle liquid in whole worlds, natively: how
// water settles and holds bodies up, how honey, jelly and sand differ from
// it, and that a run repeats exactly. Coarse or small blocks keep each
// check to a fraction of a second.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "liquid_test_scenes.h"

namespace lab {
namespace {

using test::LiquidWorld;
using M = LiquidModel::Material;
constexpr double kG = 9.81;
constexpr float kDown = -1.5707964f;

// The highest particle of each column `width` wide from `left`; NaN for an empty column.
std::vector<double> column_tops(const liquid::ParticleLiquid& L, double left, double width, int columns) {
  std::vector<double> top(std::size_t(columns), NAN);
  for (int i = 0; i < L.n; ++i) {
    const int c = int(std::floor((L.x[std::size_t(i)] - left) / width));
    if (c < 0 || c >= columns) continue;
    double& t = top[std::size_t(c)];
    if (!(t >= L.y[std::size_t(i)])) t = L.y[std::size_t(i)];
  }
  return top;
}

// The water surface over [from, to]: the mean top particle plus half a spacing.
double surface(const liquid::ParticleLiquid& L, double from, double to) {
  const double S = L.res.S;
  const int columns = int(std::lround((to - from) / (2 * S)));
  double sum = 0;
  int n = 0;
  for (double t : column_tops(L, from, (to - from) / columns, columns)) {
    if (std::isnan(t)) continue;
    sum += t;
    ++n;
  }
  return n ? sum / n + S / 2 : NAN;
}

TEST(LiquidPhysics, WaterSettlesFlatAndKeepsItsParticles) {
  SceneModel s = test::liquid_scene(LiquidResolution::normal);
  test::add_tank(s, 1, 1);
  s.liquids.push_back(test::liquid_block(M::water, 0, 0.25f, 1, 0.5f));
  LiquidWorld w(s);
  const int n = w.liquid().n;
  w.run(4);
  const double early = surface(w.liquid(), -0.5, 0.5);
  w.run(4);
  const liquid::ParticleLiquid& L = w.liquid();
  EXPECT_EQ(L.n, n) << "no particle leaves the tank";
  const std::vector<double> tops = column_tops(L, -0.5, 2 * L.res.S, int(std::lround(1 / (2 * L.res.S))));
  const auto [low, high] = std::minmax_element(tops.begin(), tops.end());
  EXPECT_LT(*high - *low, L.res.S) << "flat within one spacing";
  const double late = surface(L, -0.5, 0.5);
  EXPECT_NEAR(late, early, 0.02 * early) << "the settled volume holds";
  // The model's pressure leaves the bulk compressible and its surface layer
  // loosened; the settled water stands some 7 % above the block.
  EXPECT_NEAR(late, 0.5, 0.1 * 0.5);
}

// A box held at a fixed height in water (its great mass keeps it nearly
// still) is pushed up by ρ·g·d per metre of its width, d the depth of its
// bottom under the surface read from the water away from it. The water
// starts under and beside the box, so that it settles without a splash.
TEST(LiquidPhysics, PressureAtDepthIsRhoGH) {
  for (const float deep : {0.12f, 0.25f}) {
    SCOPED_TRACE(deep);
    SceneModel s = test::liquid_scene(LiquidResolution::normal);
    test::add_tank(s, 2, 1);
    const float bottom = 0.3f, width = 0.4f, height = 0.3f, side = (2 - width) / 2 - 0.02f;
    s.liquids.push_back(test::liquid_block(M::water, 0, bottom / 2, 2, bottom));
    s.liquids.push_back(test::liquid_block(M::water, -1 + side / 2, bottom + deep / 2, side, deep, "W1"));
    s.liquids.push_back(test::liquid_block(M::water, 1 - side / 2, bottom + deep / 2, side, deep, "W2"));
    s.bodies.push_back(test::body("Held", test::box(width, height), 0, bottom + 0.005f + height / 2));
    s.bodies.back().material.density = 2000;
    s.bodies.back().gravityScale = 0;
    s.bodies.back().fixedRotation = true;
    LiquidWorld w(s);
    w.run(2.5);
    const liquid::ParticleLiquid& L = w.liquid();
    const liquid::Obstacle& held = L.obstacles[3];
    const double depth = 0.5 * (surface(L, -0.95, -0.55) + surface(L, 0.55, 0.95)) - held.box.minY;
    const double push = held.levelDensity * kG * held.submerged * held.area / width;
    EXPECT_GT(depth, 0.05);
    EXPECT_NEAR(push, 1.0 * kG * depth, 0.1 * kG * depth);
  }
}

TEST(LiquidPhysics, WoodFloatsHalfUnderAndSteelSinks) {
  SceneModel s = test::liquid_scene(LiquidResolution::normal);
  test::add_tank(s, 2, 1);
  s.liquids.push_back(test::liquid_block(M::water, 0, 0.25f, 2, 0.5f));
  s.bodies.push_back(test::body("Wood", test::box(0.3f, 0.2f), -0.5f, 0.62f));
  s.bodies.back().material.density = 0.5f;
  s.bodies.push_back(test::body("Steel", test::box(0.2f, 0.2f), 0.5f, 0.62f));
  s.bodies.back().material.density = 7.8f;
  LiquidWorld w(s);
  w.run(3);
  const liquid::ParticleLiquid& L = w.liquid();
  EXPECT_NEAR(L.obstacles[3].submerged, 0.5, 0.05);
  EXPECT_GT(w.body(3).GetPosition().y, 0.45) << "afloat, not on the floor";
  EXPECT_NEAR(w.body(4).GetPosition().y, 0.1, 0.01) << "on the floor";
  EXPECT_EQ(L.obstacles[4].submerged, 1);
}

// However light a body, what the liquid gives it stays bounded: the drag
// takes at most its whole velocity in a step, and particles hitting it
// share their push with it instead of flinging it. A body of density 0.005
// shoots up out of the water (buoyancy lifts it at 200 g), falls back and
// comes to float; without those bounds it left at hundreds of m/s.
TEST(LiquidPhysics, AVeryLightBodyStaysOnTheWater) {
  SceneModel s = test::liquid_scene(LiquidResolution::coarse);
  test::add_tank(s, 1.5f, 1);
  s.liquids.push_back(test::liquid_block(M::water, 0, 0.25f, 1.5f, 0.5f));
  s.bodies.push_back(test::body("Foam", test::box(0.3f, 0.1f), 0, 0.3f));
  s.bodies.back().material.density = 0.005f;
  LiquidWorld w(s);
  float fastest = 0, highest = 0;
  for (int tick = 0; tick < 240; ++tick) {
    run_tick(w.adapter(), 1);
    fastest = std::max(fastest, w.body(3).GetLinearVelocity().Length());
    highest = std::max(highest, w.body(3).GetPosition().y);
  }
  EXPECT_LT(fastest, 25) << "no runaway";
  EXPECT_LT(highest, 4);
  EXPECT_GT(w.body(3).GetPosition().y, 0.45f);
}

TEST(LiquidPhysics, WithoutGravityNothingFloats) {
  SceneModel s = test::liquid_scene(LiquidResolution::coarse);
  s.worldSettings.gravity = {0, 0};
  test::add_tank(s, 1, 1);
  s.liquids.push_back(test::liquid_block(M::water, 0, 0.25f, 1, 0.5f));
  s.bodies.push_back(test::body("Box", test::box(0.2f, 0.2f), 0, 0.25f));
  LiquidWorld w(s);
  w.run(0.5);
  EXPECT_EQ(w.liquid().obstacles[3].submerged, 0);
  EXPECT_FALSE(w.liquid().obstacles[3].level);
}

// Water and honey behind a gate that opens at once: honey leaves its cup slower.
TEST(LiquidPhysics, HoneyFlowsOutSlowerThanWater) {
  int out[2] = {};
  for (const M m : {M::water, M::honey}) {
    SceneModel s = test::liquid_scene(LiquidResolution::coarse);
    s.bodies.push_back(test::body("Floor", test::box(6, 0.2f), 0, -0.1f, BodyType::staticBody));
    s.bodies.push_back(test::body("Cup", test::box(0.7f, 0.1f), 0, 0.45f, BodyType::staticBody));
    s.bodies.push_back(test::body("Wall", test::box(0.1f, 0.6f), -0.35f, 0.75f, BodyType::staticBody));
    s.bodies.push_back(test::body("Gate", test::box(0.1f, 0.6f), 0.35f, 0.75f, BodyType::staticBody));
    s.bodies.back().removeCondition = "t > 0.05";
    s.liquids.push_back(test::liquid_block(m, 0, 0.7f, 0.6f, 0.4f));
    LiquidWorld w(s);
    w.run(1.25);
    const liquid::ParticleLiquid& L = w.liquid();
    for (std::size_t i = 0; i < std::size_t(L.n); ++i) out[m == M::honey] += L.x[i] > 0.3 || L.y[i] < 0.5;
  }
  EXPECT_GT(out[0], 60);
  EXPECT_LT(out[1], out[0] - 6);
}

// The flanks of a collapsed heap: least squares through the highest grain of
// each column between a fifth and four fifths of the heap's height.
std::pair<double, double> flank_angles(const liquid::ParticleLiquid& L) {
  const double width = 2 * L.res.S;
  const std::vector<double> top = column_tops(L, -2, width, int(4 / width));
  const std::size_t peak = std::size_t(std::max_element(top.begin(), top.end(), [](double a, double b) {
                                         return std::isnan(a) || (!std::isnan(b) && a < b);
                                       }) - top.begin());
  double angle[2];
  for (int side = 0; side < 2; ++side) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0, n = 0;
    for (std::size_t c = 0; c < top.size(); ++c) {
      if (std::isnan(top[c]) || (side == 0) != (c < peak) || top[c] < 0.2 * top[peak] || top[c] > 0.8 * top[peak]) {
        continue;
      }
      const double x = double(c) * width;
      sx += x, sy += top[c], sxx += x * x, sxy += x * top[c], n += 1;
    }
    angle[side] = std::atan(std::fabs((n * sxy - sx * sy) / (n * sxx - sx * sx))) * 180 / liquid::kPi;
  }
  return {angle[0], angle[1]};
}

TEST(LiquidPhysics, SandPilesAtItsAngleOfReposeAndStays) {
  SceneModel s = test::liquid_scene(LiquidResolution::normal);
  test::add_tank(s, 4, 0.3f);
  s.liquids.push_back(test::liquid_block(M::sand, 0, 0.4f, 0.8f, 0.8f));
  LiquidWorld w(s);
  w.run(3);
  std::vector<double> x(w.liquid().x.begin(), w.liquid().x.begin() + w.liquid().n);
  const auto [left, right] = flank_angles(w.liquid());
  // Grain friction 0.6 holds slopes up to atan 0.6 ≈ 31°; a collapsing heap
  // comes to rest somewhat flatter.
  for (double a : {left, right}) {
    EXPECT_GT(a, 15);
    EXPECT_LT(a, 35);
  }
  w.run(0.5);
  int moved = 0;
  for (std::size_t i = 0; i < x.size(); ++i) moved += std::fabs(w.liquid().x[i] - x[i]) > w.liquid().res.S / 4;
  EXPECT_LT(moved, int(x.size() / 20)) << "the heap stays put";
}

TEST(LiquidPhysics, WaterWetsSandAndSlowsInIt) {
  SceneModel s = test::liquid_scene(LiquidResolution::coarse);
  test::add_tank(s, 1, 0.6f);
  s.liquids.push_back(test::liquid_block(M::sand, 0, 0.1f, 1, 0.2f));
  s.liquids.push_back(test::liquid_tap(M::water, 0, 0.5f, kDown, 1, 0.2f));
  LiquidWorld w(s);
  w.run(1);
  const liquid::ParticleLiquid& L = w.liquid();
  int wet = 0, inSand = 0, free = 0;
  double slowInSand = 0, fallingFree = 0;
  for (std::size_t i = 0; i < std::size_t(L.n); ++i) {
    if (L.mat[i] == liquid::kSand) {
      wet += L.wet[i];
      continue;
    }
    const double speed = std::hypot(L.vx[i], L.vy[i]);
    if (L.inSand[i] > 0) {
      slowInSand += speed, ++inSand;
    } else if (L.y[i] > 0.3) {
      fallingFree += speed, ++free;
    }
  }
  EXPECT_GT(wet, 3);
  ASSERT_GT(inSand, 0);
  ASSERT_GT(free, 0);
  EXPECT_LT(slowInSand / inSand, 0.5 * fallingFree / free);
}

// A ball denser than water rests on a jelly block and sinks through water.
TEST(LiquidPhysics, JellyCarriesABallThatSinksInWater) {
  for (const M m : {M::jelly, M::water}) {
    SCOPED_TRACE(int(m));
    SceneModel s = test::liquid_scene(LiquidResolution::normal);
    test::add_tank(s, 0.6f, 0.8f);
    s.liquids.push_back(test::liquid_block(m, 0, 0.25f, 0.6f, 0.5f));
    s.bodies.push_back(test::body("Ball", test::circle(0.1f), 0, 0.62f));
    s.bodies.back().material.density = 1.2f;
    LiquidWorld w(s);
    w.run(2);
    const float y = w.body(3).GetPosition().y;
    if (m == M::jelly) {
      EXPECT_GT(y, 0.55f) << "on top of the jelly";
    } else {
      EXPECT_LT(y, 0.15f) << "on the floor under the water";
    }
  }
}

TEST(LiquidPhysics, JellySquashedOnTheFloorSpringsBack) {
  SceneModel s = test::liquid_scene(LiquidResolution::normal);
  test::add_tank(s, 3, 0.3f);
  s.liquids.push_back(test::liquid_block(M::jelly, 0, 0.65f, 0.5f, 0.4f));
  LiquidWorld w(s);
  auto height = [&] {
    const liquid::ParticleLiquid& L = w.liquid();
    const auto [low, high] = std::minmax_element(L.y.begin(), L.y.begin() + L.n);
    return *high - *low;
  };
  const double start = height();
  double least = start;
  for (int k = 0; k < 24; ++k) {
    w.run(1.0 / 60);
    least = std::min(least, height());
  }
  EXPECT_LT(least, 0.8 * start) << "squashed when it lands";
  w.run(1);
  EXPECT_GT(height(), 0.85 * start) << "and back in shape";
  EXPECT_EQ(w.liquid().springs.size(), 543u) << "no spring broke";
}

TEST(LiquidPhysics, TheSameSceneGivesTheSameParticles) {
  SceneModel s = test::liquid_scene(LiquidResolution::coarse);
  test::add_tank(s, 1.5f, 1);
  s.liquids.push_back(test::liquid_block(M::water, -0.3f, 0.2f, 0.8f, 0.4f));
  s.liquids.push_back(test::liquid_block(M::jelly, 0.45f, 0.15f, 0.5f, 0.3f, "J"));
  s.liquids.push_back(test::liquid_tap(M::sand, 0.3f, 0.9f, kDown, 1, 0.15f, "S"));
  s.bodies.push_back(test::body("Box", test::box(0.2f, 0.2f), -0.3f, 0.6f));
  s.bodies.back().material.density = 0.6f;
  std::vector<double> first;
  for (int run = 0; run < 2; ++run) {
    LiquidWorld w(s);
    w.run(1);
    const liquid::ParticleLiquid& L = w.liquid();
    std::vector<double> state(L.x.begin(), L.x.begin() + L.n);
    state.insert(state.end(), L.vy.begin(), L.vy.begin() + L.n);
    state.push_back(w.body(3).GetPosition().y);
    if (run == 0) {
      first = state;
    } else {
      ASSERT_EQ(state.size(), first.size());
      EXPECT_EQ(std::memcmp(state.data(), first.data(), state.size() * sizeof(double)), 0);
    }
  }
}

}  // namespace
}  // namespace lab
