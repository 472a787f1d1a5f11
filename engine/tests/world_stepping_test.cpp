/*
 * Steps small scenes through a Lab and checks how much time a tick covers, what the state vector
 * holds and which bodies move. A test applies a scene, advances it with step, then reads the time
 * from the snapshot or the numbers from fill_state. With divisor 1 a tick is 1/120 of a time unit.
 * Slots of the state vector are written as plain numbers, so a change to its layout breaks
 * expectations in several tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "lab/apply_scene.h"
#include "lab/lab_clock.h"
#include "world_test_scenes.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;

Lab fresh_lab() {
  Lab lab;
  lab.scene = untitled_scene();
  return lab;
}

// Without a snapshot this is NaN, which equals nothing, so a time check fails instead of passing
// on a made-up zero.
double time_of(const Lab& lab) { return lab.snapshot ? lab.snapshot->physicsTime : NAN; }

// The circles have a radius of 0.1 and stand 2 apart, so they fall side by side without touching.
// B0 starts at the origin, so its y is the distance it has fallen.
SceneModel with_dynamic_bodies(int count) {
  SceneModel s = test::empty_scene();
  for (int i = 0; i < count; ++i) s.bodies.push_back(body("B" + std::to_string(i), circle(0.1f), 2.0f * i, 0));
  return s;
}

TEST(WorldStepping, SubStepsPerTickFollowDivisorAndBodyCount) {
  struct Case {
    int bodies, divisor;
    double subStep;
    int subStepsPerTick;
  } cases[] = {{1, 1, 1.0 / 960, 8}, {1, 4, 1.0 / 960, 2}, {20, 1, 1.0 / 960, 8}, {21, 1, 1.0 / 480, 4},
               {21, 4, 1.0 / 480, 1}};
  // The sub-step doubles between 20 and 21 bodies, and divisor 4 leaves a quarter of the
  // sub-steps. With 21 bodies and divisor 4 that is a single one of 1/480, the same time as two of
  // 1/960.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bodies << " bodies, divisor " << c.divisor);
    Lab lab = fresh_lab();
    ASSERT_EQ(apply_scene(lab, with_dynamic_bodies(c.bodies)), kApplied);
    set_frame_divisor(lab, c.divisor);
    EXPECT_EQ(lab.adapter->fixedTimeStep, c.subStep);
    EXPECT_FALSE(step(lab, 1));
    EXPECT_DOUBLE_EQ(time_of(lab), c.subStepsPerTick * c.subStep);
  }
}

TEST(WorldStepping, HundredTwentyTicksAreOneSecond) {
  Lab lab = fresh_lab();
  ASSERT_EQ(apply_scene(lab, with_dynamic_bodies(1)), kApplied);
  for (int i = 0; i < 120; ++i) step(lab, 1);
  EXPECT_NEAR(time_of(lab), 1.0, 1e-12);
  EXPECT_NEAR(lab.adapter->accumulatedTime, 0.0, 1e-12);
}

TEST(WorldStepping, FrameDivisorIsFourOrOne) {
  Lab lab = fresh_lab();
  for (auto [given, kept] : {std::pair{4, 4}, {2, 1}, {1, 1}, {0, 1}, {-4, 1}}) {
    set_frame_divisor(lab, given);
    EXPECT_EQ(lab.framesPerTick, kept) << given;
  }
}

TEST(WorldStepping, NoTicksForZeroOrNegativeCounts) {
  Lab lab = fresh_lab();
  ASSERT_EQ(apply_scene(lab, with_dynamic_bodies(1)), kApplied);
  EXPECT_FALSE(step(lab, 0));
  EXPECT_FALSE(step(lab, -3));
  EXPECT_EQ(time_of(lab), 0);
}

// Slot 0 is the time, slot 3 the sum of the energies in 1 and 2, slots 4 and 5 the body and joint
// counts. Six slots per body follow, with x, y at offsets 0, 1 and the velocity at 3, 4, then four
// per joint for its two end points. Two bodies and one joint give 6 + 12 + 4 = 22.
TEST(WorldStepping, StateVectorLayout) {
  Lab lab = fresh_lab();
  ASSERT_EQ(apply_new_scene(lab), kApplied);
  const std::vector<double>& empty = fill_state(lab);
  ASSERT_EQ(empty.size(), 6u);
  EXPECT_EQ(empty[4], 0);
  EXPECT_EQ(empty[5], 0);

  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("Ceiling", box(1, 0.1f), 0, 2, BodyType::staticBody));
  s.bodies.push_back(body("Bob", circle(0.1f), 1, 2));
  s.bodies.back().velocity = {0, -1};
  s.joints.push_back(test::joint("Rod", JointType::distance, "Ceiling", "Bob", {0, 2}, {1, 2}));
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  step(lab, 1);
  const std::vector<double>& v = fill_state(lab);
  ASSERT_EQ(v.size(), 6u + 6 * 2 + 4 * 1);
  EXPECT_EQ(v[4], 2);
  EXPECT_EQ(v[5], 1);
  EXPECT_NEAR(v[0], 8.0 / 960, 1e-15);
  EXPECT_EQ(v[6 + 0], 0);  // the ceiling stays put
  EXPECT_EQ(v[6 + 1], 2);
  // The bob starts at -1, so only a lower value shows gravity acting: about -1 - 9.81/120 = -1.08
  // after one tick.
  EXPECT_LT(v[6 + 6 + 4], -1);  // the bob swings down
  EXPECT_NEAR(std::hypot(v[6 + 12 + 2] - v[6 + 12 + 0], v[6 + 12 + 3] - v[6 + 12 + 1]), 1.0, 1e-3);
  EXPECT_NEAR(v[3], v[1] + v[2], 1e-12);  // the scene energies
}

TEST(WorldStepping, BodiesWithoutSnapshotStayNaN) {
  Lab lab = fresh_lab();
  SceneModel s = with_dynamic_bodies(2);
  s.bodies[1].shape = box(0, 1);  // cannot be built: the world stops before it
  EXPECT_EQ(apply_scene(lab, s), kWorldError);
  const std::vector<double>& v = fill_state(lab);
  // The size follows the two bodies of the scene, not those that were built; the failed one owns
  // slots 12 to 17.
  ASSERT_EQ(v.size(), 6u + 12);
  EXPECT_EQ(v[6], 0);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(std::isnan(v[12 + k]));
}

// Semi-implicit Euler at sub-step h lags the exact fall by g·h·t/2 (0.5 cm
// after 1 s at h = 1/960); anything beyond that is a fault.
TEST(WorldStepping, FreeFallFollowsHalfGTSquared) {
  Lab lab = fresh_lab();
  ASSERT_EQ(apply_scene(lab, with_dynamic_bodies(1)), kApplied);
  for (int i = 0; i < 120; ++i) step(lab, 1);
  const std::vector<double>& v = fill_state(lab);
  const double g = 9.81f, t = v[0], h = 1.0 / 960;
  EXPECT_NEAR(v[7], -g * t * t / 2, g * h * t / 2 + 1e-5);
  EXPECT_NEAR(v[10], -g * t, 1e-4);
}

TEST(WorldStepping, UnitScaleStepsInSceneUnits) {
  Lab lab = fresh_lab();
  SceneModel s = with_dynamic_bodies(1);
  // Gravity is multiplied by 0.1² / 0.01 = 1, so its number stays the same while its unit changes.
  s.worldSettings.unitScale = UnitScale{0.01, 0.1, 1};  // centimetres, tenths of a second
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  // 9.81 m/s² = 981 cm/s² = 9.81 cm per (0.1 s)².
  EXPECT_NEAR(lab.adapter->currentScene.worldSettings.gravity.y, -9.81, 1e-4);
  for (int i = 0; i < 120; ++i) step(lab, 1);
  EXPECT_NEAR(time_of(lab), 1.0, 1e-12);  // one time unit, 0.1 s
  const std::vector<double>& v = fill_state(lab);
  EXPECT_NEAR(v[7], -9.81 / 2, 0.01);  // ½·g·t² in centimetres after 0.1 s
}

// A body saved asleep stays where it is until touched, unless it was thrown
// or may not sleep.
TEST(WorldStepping, BodiesStartAwakeUnlessSavedAsleep) {
  struct Case {
    const char* name;
    std::function<void(SceneModel&, BodyModel&)> make;
    bool awake;
  } cases[] = {
      {"saved awake", [](SceneModel&, BodyModel& b) { b.isAwake = true; }, true},
      {"saved asleep", [](SceneModel&, BodyModel&) {}, false},
      {"thrown", [](SceneModel&, BodyModel& b) { b.velocity = {1, 0}; }, true},
      {"spinning", [](SceneModel&, BodyModel& b) { b.angularVelocity = 1; }, true},
      {"may not sleep", [](SceneModel&, BodyModel& b) { b.allowSleep = false; }, true},
      {"no sleep in the world", [](SceneModel& s, BodyModel&) { s.worldSettings.allowSleep = false; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lab lab = fresh_lab();
    SceneModel s = with_dynamic_bodies(1);
    // Each case starts from a sleeping body, so what make changes is the only thing that can wake
    // it.
    s.bodies[0].isAwake = false;
    c.make(s, s.bodies[0]);
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    EXPECT_EQ(lab.snapshot->bodies[0].awake, c.awake);
    step(lab, 12);
    // Twelve ticks are 0.1 s, a fall of about 0.05 m. A sleeping body stays at y = 0, which is not
    // below zero.
    EXPECT_EQ(fill_state(lab)[7] < 0, c.awake);  // it falls
  }
}

}  // namespace
}  // namespace lab
