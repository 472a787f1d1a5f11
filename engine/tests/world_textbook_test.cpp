// Textbook motions through the world: the numbers a teacher would check.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lab/apply_scene.h"
#include "lab/lab_clock.h"
#include "world_test_scenes.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;
using test::joint;

constexpr double g = 9.81f;

// A pendulum on a 1 m rod let go at 0.1 rad swings with the small-angle
// period 2π·√(L/g) lengthened by θ0²/16 (0.06 %). Crossing times are
// interpolated between ticks; 0.3 % leaves room for the solver's rod.
TEST(WorldTextbook, PendulumOnARodHasTheSmallAnglePeriod) {
  const double L = 1, theta0 = 0.1;
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("Pivot", circle(0.02f), 0, 0, BodyType::staticBody));
  const float bx = float(L * std::sin(theta0)), by = float(-L * std::cos(theta0));
  s.bodies.push_back(body("Bob", circle(0.02f), bx, by));
  s.joints.push_back(joint("Rod", JointType::distance, "Pivot", "Bob", {0, 0}, {bx, by}));
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  std::vector<double> crossings;  // times at which x goes through 0
  double lastT = 0, lastX = bx;
  while (crossings.size() < 7 && lastT < 20) {
    step(lab, 1);
    const std::vector<double>& v = fill_state(lab);
    if ((lastX > 0) != (v[12] > 0)) crossings.push_back(lastT + (v[0] - lastT) * lastX / (lastX - v[12]));
    lastT = v[0];
    lastX = v[12];
  }
  ASSERT_EQ(crossings.size(), 7u);
  const double period = (crossings[6] - crossings[0]) / 3;
  const double expected = 2 * M_PI * std::sqrt(L / g) * (1 + theta0 * theta0 / 16);
  EXPECT_NEAR(period / expected, 1.0, 0.003);
}

// A block on a 30° incline with μ = 0.3 slides with a = g·(sin α − μ·cos α);
// with μ = 0.7 > tan α it stays. Contact settling costs a few ticks: 1 %.
TEST(WorldTextbook, BlockOnAFrictionalIncline) {
  const double alpha = M_PI / 6;
  for (double mu : {0.3, 0.7}) {
    SCOPED_TRACE(mu);
    SceneModel s = test::empty_scene();
    s.bodies.push_back(body("Incline", box(20, 1), 0, 0, BodyType::staticBody));
    s.bodies.back().transform.angle = float(alpha);
    // Resting on the top face: half the incline's height and half the block's.
    const float nx = float(-std::sin(alpha)), ny = float(std::cos(alpha));
    s.bodies.push_back(body("Block", box(0.2f, 0.2f), nx * 0.6f, ny * 0.6f));
    s.bodies.back().transform.angle = float(alpha);
    for (BodyModel& b : s.bodies) b.material.friction = float(mu);
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    EXPECT_EQ(setup_issues(lab), "[]");
    step(lab, 120);
    const std::vector<double>& v = fill_state(lab);
    const double speed = std::hypot(v[12 + 3], v[12 + 4]);
    const double a = std::max(0.0, g * (std::sin(alpha) - mu * std::cos(alpha)));
    if (a > 0) {
      EXPECT_NEAR(speed / (a * v[0]), 1.0, 0.01);
      EXPECT_LT(v[12 + 4], 0);  // down the slope
    } else {
      EXPECT_LT(speed, 1e-3);
    }
  }
}

// Two masses of 1 kg and 2 kg over a pulley: a = g·(m2 − m1)/(m1 + m2).
TEST(WorldTextbook, AtwoodMachineOnAPulley) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("Light", box(0.2f, 0.2f), -0.3f, 0));
  s.bodies.back().material.density = 25;  // 1 kg
  s.bodies.push_back(body("Heavy", box(0.2f, 0.2f), 0.3f, 0));
  s.bodies.back().material.density = 50;  // 2 kg
  s.joints.push_back(joint("Rope", JointType::pulley, "Light", "Heavy", {-0.3f, 0}, {0.3f, 0}));
  s.joints.back().pulleyCenter = Vector2{0, 3};
  s.joints.back().pulleyRadius = 0.3f;
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  step(lab, 120);
  const std::vector<double>& v = fill_state(lab);
  const double a = g * (2 - 1) / (1 + 2);
  EXPECT_NEAR(v[6 + 4], a * v[0], 0.01 * a);   // the light one rises
  EXPECT_NEAR(v[12 + 4], -a * v[0], 0.01 * a);  // the heavy one falls
  EXPECT_NEAR(v[6 + 1], a * v[0] * v[0] / 2, 0.01);
  EXPECT_NEAR(v[6 + 0], -0.3, 1e-4);  // straight up and down under the wheel's edges
}

}  // namespace
}  // namespace lab
