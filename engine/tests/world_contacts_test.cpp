#include <gtest/gtest.h>

#include <cmath>

#include "lab/apply_scene.h"
#include "lab/lab_clock.h"
#include "world_test_scenes.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;

// A block at rest on a 30° incline with μ = 0.7 holds; a contact pair of
// the two with friction 0 replaces their materials' friction and it slides.
TEST(WorldContacts, ContactPairFrictionReplacesTheMaterials) {
  for (bool paired : {false, true}) {
    SceneModel s = test::empty_scene();
    const double alpha = M_PI / 6;
    s.bodies.push_back(body("Incline", box(20, 1), 0, 0, BodyType::staticBody));
    s.bodies.back().transform.angle = float(alpha);
    s.bodies.push_back(body("Block", box(0.2f, 0.2f), float(-std::sin(alpha) * 0.6), float(std::cos(alpha) * 0.6)));
    s.bodies.back().transform.angle = float(alpha);
    for (BodyModel& b : s.bodies) b.material.friction = 0.7f;
    if (paired) {
      ContactPair p;
      p.bodyA = "Block";
      p.bodyB = "Incline";
      p.friction = 0;
      s.contactPairs.push_back(p);
    }
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    step(lab, 120);
    const std::vector<double>& v = fill_state(lab);
    const double speed = std::hypot(v[15], v[16]);
    if (paired) {
      EXPECT_NEAR(speed, 9.81 * 0.5 * v[0], 0.02 * 9.81 * 0.5);  // frictionless: g·sin α
    } else {
      EXPECT_LT(speed, 1e-3);
    }
  }
}

// A ball that collides with static bodies only falls through a free box
// and lands on the ground below it.
TEST(WorldContacts, StaticOnlyBodiesPassMovingOnes) {
  for (bool staticOnly : {false, true}) {
    SceneModel s = test::empty_scene();
    s.bodies.push_back(body("Ground", box(10, 1), 0, -0.5f, BodyType::staticBody));
    s.bodies.push_back(body("Crate", box(1, 1), 0, 0.5f));
    s.bodies.push_back(body("Ball", circle(0.2f), 0, 2));
    if (staticOnly) s.bodies.back().collidesWithMoving = false;
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    step(lab, 240);
    EXPECT_NEAR(fill_state(lab)[6 + 12 + 1], staticOnly ? 0.2 : 1.2, 0.01);
  }
}

}  // namespace
}  // namespace lab
