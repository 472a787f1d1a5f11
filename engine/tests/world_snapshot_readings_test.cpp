// The joint and body readings of a snapshot that the meters read: rope and
// pulley tension, a motor's torque, and the solver's velocity before the
// engine's corrections.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/instruments_textbook_cases.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;
using test::instruments::applied;
using test::instruments::kG;
using test::instruments::live_body;

const JointSnapshot& joint_of(const Lab& lab) { return lab.snapshot->joints.front(); }

// Bodies of `mass` kg: boxes of 1 m × `mass` m at density 1.
BodyModel weight(const char* id, float mass, float x, float y) { return body(id, box(1, mass), x, y); }

TEST(SnapshotReadings, ARopeHoldingAWeightPullsWithItsWeight) {
  SceneModel s = test::empty_scene();
  s.bodies = {body("hook", circle(0.05f), 0, 2, BodyType::staticBody), weight("w", 1, 0, 0.5f)};
  s.joints = {test::joint("rope", JointType::rope, "hook", "w", {0, 2}, {0, 1})};
  Lab lab = applied(std::move(s));
  step(lab, 60);
  ASSERT_TRUE(joint_of(lab).tension);
  EXPECT_NEAR(*joint_of(lab).tension, kG, 0.05);
}

TEST(SnapshotReadings, AnAtwoodMachinesRopeCarriesTwoM1M2gOverTheirSum) {
  SceneModel s = test::empty_scene();
  s.bodies = {body("wheel", circle(0.5f), 0, 5, BodyType::staticBody), weight("a", 1, -0.5f, 2),
              weight("b", 2, 0.5f, 2)};
  JointModel rope = test::joint("rope", JointType::pulley, "a", "b", {-0.5f, 2.5f}, {0.5f, 3});
  rope.pulleyCenter = Vector2{0, 5};
  rope.pulleyRadius = 0.5f;
  s.joints = {rope};
  Lab lab = applied(std::move(s));
  step(lab, 30);
  ASSERT_TRUE(joint_of(lab).tension);
  EXPECT_NEAR(*joint_of(lab).tension, 2 * 1 * 2 * kG / 3, 0.05);
  EXPECT_FALSE(joint_of(lab).motorTorque);
}

TEST(SnapshotReadings, AMotorInTorqueModeDeliversItsTorque) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies = {body("hub", circle(0.1f), 0, 0, BodyType::staticBody), body("wheel", circle(0.5f), 0, 0)};
  JointModel motor = test::joint("motor", JointType::motor, "hub", "wheel", {0, 0}, {0, 0});
  motor.motorMode = MotorMode::torque;
  motor.motorTorque = 5;
  s.joints = {motor};
  Lab lab = applied(std::move(s));
  step(lab, 10);
  ASSERT_TRUE(joint_of(lab).motorTorque);
  EXPECT_NEAR(*joint_of(lab).motorTorque, 5, 1e-4);
  EXPECT_FALSE(joint_of(lab).tension);
  EXPECT_FALSE(joint_of(lab).slideSpeed);
}

// Frozen at the tick's last sub-step: the body stands still, but the
// solver had it falling for 16 sub-steps of 1/960 s.
TEST(SnapshotReadings, TheSolverVelocityComesBeforeTheEngineCorrects) {
  SceneModel s = test::empty_scene();
  s.bodies = {body("ball", circle(0.1f), 0, 5)};
  s.bodies[0].freezeCondition = "t > 0.0162";
  Lab lab = applied(std::move(s));
  EXPECT_EQ(live_body(lab, 0).solverVelocity.y, 0) << "nothing stepped yet";
  step(lab, 2);
  EXPECT_EQ(live_body(lab, 0).velocity.y, 0);
  EXPECT_NEAR(live_body(lab, 0).solverVelocity.y, -kG * 16 / 960, 1e-4);
}

}  // namespace
}  // namespace lab
