#include <gtest/gtest.h>

#include <cmath>

#include "core/world/contact_rules.h"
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

// The manifold points of the contact between two bodies of the scene.
int contact_points(const Lab& lab, int a, int b) {
  for (b2Contact* c = lab.adapter->world->GetContactList(); c; c = c->GetNext()) {
    const int x = body_index(c->GetFixtureA()->GetBody()), y = body_index(c->GetFixtureB()->GetBody());
    if (c->IsTouching() && ((x == a && y == b) || (x == b && y == a))) return c->GetManifold()->pointCount;
  }
  return 0;
}

// Under school physics a box is a material point: it touches the ground at
// one point but a moving body along its side, and no body falls asleep. A
// body with "pointContact" touches every body at one point.
TEST(WorldContacts, SchoolPhysicsAndPointContact) {
  struct Case {
    bool school, pointContact;
    int onGround, onCrate;  // points of the crate on the ground, of the box on the crate
    bool asleep;
  } cases[] = {{false, false, 2, 2, true}, {true, false, 1, 2, false}, {false, true, 2, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.school * 2 + c.pointContact);
    SceneModel s = test::empty_scene();
    s.worldSettings.schoolPhysics = c.school;
    s.bodies.push_back(body("Ground", box(10, 1), 0, -0.5f, BodyType::staticBody));
    s.bodies.push_back(body("Crate", box(1, 0.4f), 0, 0.2f));
    s.bodies.push_back(body("Box", box(0.4f, 0.4f), 0.2f, 0.6f));
    s.bodies[2].pointContact = c.pointContact;
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    EXPECT_EQ(lab.adapter->bodies[1]->IsFixedRotation(), c.school);
    step(lab, 240);  // 2 s at rest
    EXPECT_EQ(contact_points(lab, 0, 1), c.onGround);
    EXPECT_EQ(contact_points(lab, 1, 2), c.onCrate);
    EXPECT_EQ(lab.snapshot->bodies[1].awake, !c.asleep);
    // One point carries the whole weight, under the box's centre.
    if (c.pointContact) {
      const ContactForce* onBox = nullptr;
      for (const ContactForce& f : lab.snapshot->contacts_of(lab.snapshot->bodies[2])) onBox = f.otherBody == 1 ? &f : onBox;
      ASSERT_TRUE(onBox);
      EXPECT_NEAR(onBox->point.x, 0.2, 1e-3);
      EXPECT_NEAR(onBox->normalForce.y, 0.16 * 9.81, 0.01);
    }
  }
}

}  // namespace
}  // namespace lab
