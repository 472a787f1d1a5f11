// Pushes, impulses and the hand tool from the page.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/forces/applied_forces.h"
#include "core/forces/hand_tool.h"
#include "forces_test_scenes.h"

namespace lab {
namespace {

using test::ball;
using test::live;

constexpr double h = 1.0 / 960;

Lab lab_with_one_kilogram() {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("Puck", 0.1f, 1, 0, 0));
  Lab lab;
  EXPECT_EQ(apply_scene(lab, s), kApplied);
  return lab;
}

// 10 N for 0.5 s on 1 kg from rest: v = F·t/m = 5 m/s and x = ½·(F/m)·t² =
// 1.25 m, then the body coasts. The half-step corrections make the stepped
// motion exact up to float rounding: 1e-3 covers 480 float additions and
// is ten times tighter than one sub-step's worth (F·h/m ≈ 0.01 m/s).
TEST(ForcesPush, TenNewtonsForHalfASecond) {
  Lab lab = lab_with_one_kilogram();
  ASSERT_TRUE(apply_force(*lab.adapter, 0, {10, 0}, 0.5));
  test::run_for(lab, 0.5);
  const b2Body* b = live(lab, 0);
  EXPECT_NEAR(b->GetLinearVelocity().x, 5.0, 1e-3);
  EXPECT_NEAR(b->GetPosition().x, 1.25, 1e-3);
  test::run_for(lab, 0.5);
  EXPECT_NEAR(b->GetLinearVelocity().x, 5.0, 1e-3);
  EXPECT_NEAR(b->GetPosition().x, 1.25 + 2.5, 2e-3);
}

// What a duration becomes: a short one acts one sub-step; none, a negative,
// a huge, an infinite or a NaN duration keeps acting (held at the cap,
// never cast out of range); (0, 0) switches the force off.
TEST(ForcesPush, Durations) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double duration;
    bool keepsActing;
  } cases[] = {{0.0001, false}, {0, true}, {-1, true}, {1e300, true}, {inf, true}, {nan, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    Lab lab = lab_with_one_kilogram();
    ASSERT_TRUE(apply_force(*lab.adapter, 0, {10, 0}, c.duration));
    test::run_for(lab, 0.25);
    const double v = live(lab, 0)->GetLinearVelocity().x;
    if (c.keepsActing) {
      EXPECT_NEAR(v, 2.5 - 10 * h / 2, 1e-4);  // still on: half a step behind
    } else {
      EXPECT_NEAR(v, 10 * h, 1e-6);  // one sub-step's impulse
    }
  }
  Lab lab = lab_with_one_kilogram();
  apply_force(*lab.adapter, 0, {10, 0}, 0);
  test::run_for(lab, 0.25);
  apply_force(*lab.adapter, 0, {0, 0}, 0);
  const double v = live(lab, 0)->GetLinearVelocity().x;
  EXPECT_NEAR(v, 2.5, 1e-4);
  test::run_for(lab, 0.25);
  EXPECT_EQ(live(lab, 0)->GetLinearVelocity().x, v);
}

TEST(ForcesPush, BadBodiesAndValuesDoNothing) {
  Lab lab = lab_with_one_kilogram();
  EXPECT_FALSE(apply_force(*lab.adapter, 5, {10, 0}, 1));
  EXPECT_FALSE(apply_force(*lab.adapter, 0, {std::numeric_limits<float>::infinity(), 0}, 1));
  EXPECT_FALSE(apply_impulse(*lab.adapter, 7, {1, 0}));
  ASSERT_TRUE(apply_impulse(*lab.adapter, 0, {2, -3}));
  EXPECT_FLOAT_EQ(live(lab, 0)->GetLinearVelocity().x, 2);
  EXPECT_FLOAT_EQ(live(lab, 0)->GetLinearVelocity().y, -3);
}

// A target 10 m away pulls far beyond the cap: the pull is the cap, towards
// the target, also when the cap is given negative.
TEST(ForcesHand, PullIsCappedAndNeverReversed) {
  for (float cap : {5.0f, -5.0f}) {
    SCOPED_TRACE(cap);
    Lab lab = lab_with_one_kilogram();
    ASSERT_TRUE(hand(*lab.adapter, 0, {0, 0}, {10, 0}, cap));
    step(lab, 1);
    const auto& reading = forces_of(*lab.adapter).handReading;
    ASSERT_TRUE(reading);
    EXPECT_NEAR(reading->force.Length(), 5.0, 1e-4);
    EXPECT_GT(reading->force.x, 0);
    EXPECT_GT(live(lab, 0)->GetLinearVelocity().x, 0);
  }
}

// Below its cap the hand is a 5 Hz spring-damper with damping ratio 0.7 on
// the body's mass: m·ω²·(target − p) − 1.4·m·ω·u, ω = 10π rad/s, here on 2 kg.
TEST(ForcesHand, PullIsAFiveHertzSpringDamper) {
  const double w = 10 * M_PI;
  struct Case {
    b2Vec2 target, velocity, force;
  } cases[] = {{{0.1f, 0}, {0, 0}, {float(2 * w * w * 0.1), 0}},
               {{0, 0}, {0, 1}, {0, float(-1.4 * 2 * w)}},
               {{0, -0.05f}, {2, 0}, {float(-1.4 * 2 * w * 2), float(2 * w * w * -0.05)}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.velocity.x);
    SceneModel s = test::empty_scene({0, 0});
    s.bodies.push_back(ball("Puck", 0.1f, 2, 0, 0));
    s.bodies[0].velocity = {c.velocity.x, c.velocity.y};
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    ASSERT_TRUE(hand(*lab.adapter, 0, {0, 0}, c.target, 1000));
    ForceRuntime& f = forces_of(*lab.adapter);
    apply_hand(*lab.adapter, f);
    ASSERT_TRUE(f.handReading);
    EXPECT_NEAR(f.handReading->force.x, c.force.x, 1e-4 * std::max(1.0f, std::fabs(c.force.x)));
    EXPECT_NEAR(f.handReading->force.y, c.force.y, 1e-4 * std::max(1.0f, std::fabs(c.force.y)));
  }
}

TEST(ForcesHand, OnlyDynamicBodiesAreGrabbed) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("Puck", 0.1f, 1, 0, 0));
  s.bodies.push_back(ball("Wall", 0.1f, 1, 3, 0, BodyType::staticBody));
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  EXPECT_TRUE(hand(*lab.adapter, 0, {0, 0}, {1, 0}, 100));
  const double grabbed = *forces_of(*lab.adapter).handTime;
  EXPECT_FALSE(hand(*lab.adapter, 1, {0, 0}, {1, 0}, 100));
  EXPECT_FALSE(forces_of(*lab.adapter).hand);
  EXPECT_FALSE(hand(*lab.adapter, -1, {0, 0}, {1, 0}, 100));
  EXPECT_EQ(*forces_of(*lab.adapter).handTime, grabbed);
}

// The energy bookkeeping of a conservative world gives back the solver's
// drift, never the work of a push or of the hand: a dumbbell spinning at
// 2 rad/s, pushed or pulled at one end for 0.5 s, turns as it does with the
// bookkeeping off, to 1e-3 of its spin (the solver's own drift is far below).
TEST(ForcesPush, OutsideWorkIsNotTakenBackByTheBookkeeping) {
  struct Case {
    const char* name;
    std::function<void(Box2DAdapter&)> act;
  } cases[] = {{"push", [](Box2DAdapter& a) { apply_force(a, 1, {1, 0}, 0.5); }},
               {"hand", [](Box2DAdapter& a) { hand(a, 1, {0, 0}, {3, 0}, 2); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double spin[2];
    for (bool conserve : {false, true}) {
      SceneModel s = test::empty_scene({0, 0});
      s.worldSettings.conserveEnergy = conserve;
      s.bodies.push_back(ball("A", 0.05f, 1, -0.5f, 0));
      s.bodies.push_back(ball("B", 0.05f, 1, 0.5f, 0));
      s.bodies[0].velocity = {0, -1};
      s.bodies[1].velocity = {0, 1};
      s.joints.push_back(test::joint("Rod", JointType::distance, "A", "B", {-0.5f, 0}, {0.5f, 0}));
      Lab lab;
      ASSERT_EQ(apply_scene(lab, s), kApplied);
      ASSERT_TRUE(forces_of(*lab.adapter).conservative);
      c.act(*lab.adapter);
      test::run_for(lab, 0.5);
      const b2Vec2 d = live(lab, 1)->GetPosition() - live(lab, 0)->GetPosition();
      const b2Vec2 u = live(lab, 1)->GetLinearVelocity() - live(lab, 0)->GetLinearVelocity();
      spin[conserve] = b2Cross(d, u) / d.LengthSquared();
    }
    EXPECT_NEAR(spin[1] / spin[0], 1.0, 1e-3);
  }
}

}  // namespace
}  // namespace lab
