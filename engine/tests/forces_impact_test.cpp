// Impacts: sticking to what a body hits, passing through against a resistance.
#include <gtest/gtest.h>

#include <cmath>

#include "forces_test_scenes.h"

namespace lab {
namespace {

using test::ball;
using test::live;

// A 1 kg ball at 2 m/s sticks to a free 1 kg box: momentum says both go on
// at 1 m/s. The contact's own impulse comes first, so 2 % covers the step
// in which they meet.
TEST(ForcesImpact, StickingIsAPerfectlyInelasticCollision) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("Ball", 0.1f, 1, 0, 0));
  s.bodies[0].velocity = {2, 0};
  s.bodies[0].impact = ImpactMode{ImpactMode::Kind::stick, 0};
  s.bodies.push_back(test::body("Box", test::box(0.5f, 0.5f), 1, 0));
  s.bodies[1].material.density = 4;  // 1 kg
  s.bodies[1].material.friction = 0;
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  test::run_for(lab, 2);
  EXPECT_NEAR(live(lab, 0)->GetLinearVelocity().x, 1.0, 0.02);
  EXPECT_NEAR(live(lab, 1)->GetLinearVelocity().x, 1.0, 0.02);
  const double gap = live(lab, 1)->GetPosition().x - live(lab, 0)->GetPosition().x;
  test::run_for(lab, 1);
  EXPECT_NEAR(live(lab, 1)->GetPosition().x - live(lab, 0)->GetPosition().x, gap, 1e-3);
}

// A 1 kg ball at 5 m/s through a 1 m thick wall resisting with 2 N leaves
// at √(v² − 2·F·d/m) = √21 m/s: the work the resistance does, to 1 % (the
// ball's size blurs where inside begins and ends by a sub-step or so).
TEST(ForcesImpact, PassThroughLosesTheResistancesWork) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("Bullet", 0.01f, 1, -1, 0));
  s.bodies[0].velocity = {5, 0};
  s.bodies[0].impact = ImpactMode{ImpactMode::Kind::passThrough, 2};
  s.bodies.push_back(test::body("Wall", test::box(1, 3), 0, 0, BodyType::staticBody));
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  test::run_for(lab, 1);
  ASSERT_GT(live(lab, 0)->GetPosition().x, 0.6);
  EXPECT_NEAR(live(lab, 0)->GetLinearVelocity().x / std::sqrt(21.0), 1.0, 0.01);
}

}  // namespace
}  // namespace lab
