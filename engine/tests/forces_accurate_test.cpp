// Accurate integration of free flight against a fine reference integration.
#include <gtest/gtest.h>

#include <cmath>

#include "forces_test_scenes.h"

namespace lab {
namespace {

using test::ball;
using test::live;

struct Flight {
  double x, y, vx, vy;
};

// A 1 kg projectile under F = −(b + c|v|)v and gravity, by classic RK4 with
// 1e-5 s steps: its own error is below 1e-12 m over the second flown.
Flight reference(Flight s, double b, double c, double g, double seconds) {
  const auto rate = [&](const Flight& f) {
    const double k = b + c * std::hypot(f.vx, f.vy);
    return Flight{f.vx, f.vy, -k * f.vx, -g - k * f.vy};
  };
  const auto add = [](Flight a, Flight d, double h) {
    return Flight{a.x + h * d.x, a.y + h * d.y, a.vx + h * d.vx, a.vy + h * d.vy};
  };
  const double h = 1e-5;
  for (long n = 0; n < std::lround(seconds / h); ++n) {
    const Flight k1 = rate(s), k2 = rate(add(s, k1, h / 2)), k3 = rate(add(s, k2, h / 2)), k4 = rate(add(s, k3, h));
    s = {s.x + h / 6 * (k1.x + 2 * k2.x + 2 * k3.x + k4.x), s.y + h / 6 * (k1.y + 2 * k2.y + 2 * k3.y + k4.y),
         s.vx + h / 6 * (k1.vx + 2 * k2.vx + 2 * k3.vx + k4.vx), s.vy + h / 6 * (k1.vy + 2 * k2.vy + 2 * k3.vy + k4.vy)};
  }
  return s;
}

// Thrown at (10, 10) m/s with b = 0.1, c = 0.05. The solver's single step
// drifts by about h·v/2 per second (millimetres); the accurate flight keeps
// to the reference within the float storage of the final state (1e-6 m at
// 10 m), as it carries its state in double precision between sub-steps.
TEST(ForcesAccurate, ProjectileUnderQuadraticDragFollowsTheReference) {
  const double b = 0.1, c = 0.05, g = 9.81;
  const Flight expected = reference({0, 0, 10, 10}, b, c, g, 1);
  for (bool accurate : {true, false}) {
    SCOPED_TRACE(accurate);
    SceneModel s = test::empty_scene({0, -float(g)});
    s.worldSettings.accurateIntegration = accurate;
    s.bodies.push_back(ball("Ball", 0.05f, 1, 0, 0));
    s.bodies[0].velocity = {10, 10};
    s.bodies[0].airDrag = AirDrag{float(b), float(c)};
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    test::run_for(lab, 1);
    const b2Vec2 p = live(lab, 0)->GetWorldCenter(), v = live(lab, 0)->GetLinearVelocity();
    const double miss = std::hypot(p.x - expected.x, p.y - expected.y);
    const double speedMiss = std::hypot(v.x - expected.vx, v.y - expected.vy);
    if (accurate) {
      EXPECT_LT(miss, 1e-5);
      EXPECT_LT(speedMiss, 1e-5);
    } else {
      EXPECT_GT(miss, 1e-3);  // what the accurate mode is for
    }
  }
}

// Touching something ends the accurate flight: a ball resting on the ground
// stays there.
TEST(ForcesAccurate, ContactsKeepTheSolversStep) {
  SceneModel s = test::empty_scene({0, -9.81f});
  s.worldSettings.accurateIntegration = true;
  s.bodies.push_back(test::body("ground", test::box(20, 1), 0, -0.5f, BodyType::staticBody));
  s.bodies.push_back(ball("Ball", 0.1f, 1, 0, 0.1f));
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  test::run_for(lab, 1);
  EXPECT_NEAR(live(lab, 1)->GetPosition().y, 0.1, 0.01);
  EXPECT_NEAR(live(lab, 1)->GetLinearVelocity().y, 0, 0.01);
}

}  // namespace
}  // namespace lab
