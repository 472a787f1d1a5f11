/*
 * Checks that joints build, run and read back as the scene describes them. Each test fills a
 * SceneModel with bodies and joints, applies it to a Lab, steps it and then looks at the adapter's
 * Box2D objects, at the snapshot or at the array of fill_state. That array holds six leading
 * entries with the time first, then six for each body (x, y, angle, velocity x and y, angular
 * velocity), then four for each joint. Bodies and joints keep the order of the scene, so the
 * indexes below depend on the order in which they were added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "lab/apply_scene.h"
#include "lab/lab_clock.h"
#include "lab/readouts/arrows.h"
#include "world_test_scenes.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;
using test::joint;

// A static base at the origin and two wheels to the right, hanging free.
SceneModel base_and_wheels() {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("Base", box(0.4f, 0.4f), 0, 0, BodyType::staticBody));
  s.bodies.push_back(body("Wheel", circle(0.2f), 1, 0));
  s.bodies.push_back(body("Other", circle(0.2f), 2, 0));
  return s;
}

// Names the joint by the number already present, J0 first, and ties its first end to Base. The
// reference points into the scene's vector, so it is good only until the next joint is added.
JointModel& add(SceneModel& s, JointType type, Vector2 a, Vector2 b, const char* bodyB = "Wheel") {
  s.joints.push_back(joint(std::string("J") + std::to_string(s.joints.size()), type, "Base", bodyB, a, b));
  return s.joints.back();
}

TEST(WorldJoints, EveryJointTypeBuildsAndRunsTwoSeconds) {
  struct Case {
    const char* name;
    std::function<void(SceneModel&)> make;
  } cases[] = {
      {"distance", [](SceneModel& s) { add(s, JointType::distance, {0, 0}, {1, 0}); }},
      {"rope", [](SceneModel& s) { add(s, JointType::rope, {0, 0}, {1, 0}); }},
      {"spring", [](SceneModel& s) { add(s, JointType::spring, {0, 0}, {1, 0}); }},
      {"stiff spring", [](SceneModel& s) { add(s, JointType::spring, {0, 0}, {1, 0}).stiffness = 1e7f; }},
      {"axis spring", [](SceneModel& s) { add(s, JointType::spring, {0, 0}, {1, 0}).constrainToAxis = true; }},
      {"damper", [](SceneModel& s) { add(s, JointType::damper, {0, 0}, {1, 0}); }},
      {"separator", [](SceneModel& s) { add(s, JointType::separator, {0, 0}, {1, 0}); }},
      {"torsionSpring", [](SceneModel& s) { add(s, JointType::torsionSpring, {1, 0}, {1, 0}); }},
      {"revolute", [](SceneModel& s) { add(s, JointType::revolute, {1, 0}, {1, 0}).enableLimit = true; }},
      {"motor speed", [](SceneModel& s) { add(s, JointType::motor, {1, 0}, {1, 0}); }},
      {"motor torque", [](SceneModel& s) { add(s, JointType::motor, {1, 0}, {1, 0}).motorMode = MotorMode::torque; }},
      {"prismatic",
       [](SceneModel& s) {
         JointModel& j = add(s, JointType::prismatic, {1, 0}, {1, 0});
         j.axis = Vector2{0, 1};
         j.enableLimit = true;
         // The lower limit lies above the upper one; such a joint must still build and stay
         // finite.
         j.lowerLimit = 0.5f;
         j.upperLimit = -0.5f;
       }},
      {"actuator", [](SceneModel& s) { add(s, JointType::actuator, {1, 0}, {1, 0}).axis = Vector2{1, 1}; }},
      {"slot", [](SceneModel& s) { add(s, JointType::slot, {1, 0}, {1, 0}).axis = Vector2{1, 0}; }},
      {"curved slot", [](SceneModel& s) { add(s, JointType::slot, {1, 0}, {1, 0}).slotRadius = 1; }},
      {"lengthActuator", [](SceneModel& s) { add(s, JointType::lengthActuator, {0, 0}, {1, 0}); }},
      {"pulley",
       [](SceneModel& s) {
         // Written out because add() would tie the first end to Base, while this pulley links the
         // two wheels. Without a centre and radius for its wheel the scene would be refused.
         s.joints.push_back(joint("P", JointType::pulley, "Wheel", "Other", {1, 0}, {2, 0}));
         s.joints.back().pulleyCenter = Vector2{1.5f, 2};
         s.joints.back().pulleyRadius = 0.5f;
       }},
      {"gear",
       [](SceneModel& s) {
         add(s, JointType::revolute, {1, 0}, {1, 0});
         add(s, JointType::motor, {2, 0}, {2, 0}, "Other");
         // The gear finds its joints by name, so the two calls above must come first to become J0
         // and J1.
         JointModel& g = add(s, JointType::gear, {1, 0}, {2, 0});
         g.gearJointA = "J0";
         g.gearJointB = "J1";
         g.gearRadiusB = 2;
       }},
      {"weld", [](SceneModel& s) { add(s, JointType::weld, {0.5f, 0}, {0.5f, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lab lab;
    SceneModel s = base_and_wheels();
    c.make(s);
    ASSERT_EQ(apply_scene(lab, s), kApplied) << std::string(lab.result.begin(), lab.result.end());
    // Springs count too: a joint has a record even when it is not a Box2D joint.
    EXPECT_EQ(lab.adapter->jointRecords.size(), s.joints.size());
    step(lab, 240);
    const std::vector<double>& v = fill_state(lab);
    // With three bodies this is 28 entries for one joint and 36 for the gear case, which has
    // three.
    ASSERT_EQ(v.size(), 6 + 6 * 3 + 4 * s.joints.size());
    // 240 steps of 1/120 s.
    EXPECT_NEAR(v[0], 2.0, 1e-9);
    for (std::size_t i = 6; i < v.size(); ++i) EXPECT_TRUE(std::isfinite(v[i])) << "entry " << i;
  }
}

TEST(WorldJoints, GearWithoutItsJointsIsSkipped) {
  Lab lab;
  SceneModel s = base_and_wheels();
  JointModel& g = add(s, JointType::gear, {1, 0}, {2, 0});
  g.gearJointA = "Nowhere";
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  // The gear leaves no record, but the scene still lists it, so its place in the state remains and
  // reads NaN. Entry 6 + 18 = 24 is the first one after the three bodies.
  EXPECT_TRUE(lab.adapter->jointRecords.empty());
  EXPECT_TRUE(std::isnan(fill_state(lab)[6 + 18]));
}

TEST(WorldJoints, RodKeepsItsLengthAndRopeGoesSlack) {
  for (auto [type, slack] : {std::pair{JointType::distance, false}, {JointType::rope, true}}) {
    Lab lab;
    SceneModel s = base_and_wheels();
    // Thrown up: a rod holds the distance, a rope lets the wheel come closer.
    s.bodies[1].velocity = {-1, 3};
    add(s, type, {0, 0}, {1, 0});
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    double nearest = 1;
    // Single steps, so that the length limit is checked after each one and the closest approach is
    // not missed.
    for (int i = 0; i < 60; ++i) {
      step(lab, 1);
      const std::vector<double>& v = fill_state(lab);
      // Entries 12 and 13 are the wheel's x and y, and Base is at the origin, so their hypotenuse
      // is the joint's length. In free flight the wheel is near (0.7, 0.46) after 0.3 s, only 0.84
      // away, which a slack rope allows and a rod does not.
      nearest = std::min(nearest, std::hypot(v[12], v[13]));
      EXPECT_LT(std::hypot(v[12], v[13]), 1.002);
    }
    EXPECT_EQ(nearest < 0.9, slack);
  }
}

TEST(WorldJoints, TorqueModeMotorTurnsWithConstantTorque) {
  Lab lab;
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(body("Base", box(0.4f, 0.4f), 0, 0, BodyType::staticBody));
  s.bodies.push_back(body("Disc", circle(1), 3, 0));
  JointModel& m = add(s, JointType::motor, {3, 0}, {3, 0}, "Disc");
  m.motorMode = MotorMode::torque;
  m.motorTorque = -2;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  // 120 steps make 1 s, so the disc should reach -2 / 1.571 = -1.27 rad/s. It is pinned at its
  // centre without gravity, so nothing but the motor turns it.
  step(lab, 120);
  // I = m·r²/2 = π/2 for a unit disc of density 1; ω = τ·t / I.
  EXPECT_NEAR(fill_state(lab)[6 + 6 + 5], -2.0 / (M_PI / 2), 1e-3);
}

TEST(WorldJoints, AxisConstraintLocksTurningAndKeepsAHandSetCentreOfMass) {
  Lab lab;
  SceneModel s = base_and_wheels();
  s.bodies[1].customCenterOfMass = Vector2{0.05f, 0.1f};
  add(s, JointType::spring, {0, 0}, {1, 0}).constrainToAxis = true;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  ASSERT_EQ(lab.adapter->axisGuides.size(), 1u);
  const b2Body* wheel = lab.adapter->bodies[1];
  EXPECT_TRUE(wheel->IsFixedRotation());
  // In Box2D, fixing the rotation recomputes the mass data from the fixtures and would put the
  // centre back at (0, 0). The hand-set centre therefore has to be put in place after that, or
  // again, while the mass stays that of the disc, π · 0.04.
  EXPECT_FLOAT_EQ(wheel->GetLocalCenter().x, 0.05f);
  EXPECT_FLOAT_EQ(wheel->GetLocalCenter().y, 0.1f);
  EXPECT_NEAR(wheel->GetMass(), M_PI * 0.04, 1e-6);
}

// A gear needs each joint's dynamic body as Box2D's body B: a motor written
// wheel first is built the other way round, and still reads as written:
// its angle is θB − θA of the scene's bodies, and its pull on the wheel
// holds the wheel's weight.
TEST(WorldJoints, AMotorBuiltTheOtherWayRoundForAGearReadsAsWritten) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("Ground", box(1, 1), 0, -5, BodyType::staticBody));
  s.bodies.push_back(body("W1", circle(0.5f), 0, 0));
  s.bodies.push_back(body("W2", circle(1), 3, 0));
  s.joints.push_back(joint("M", JointType::motor, "W1", "Ground", {0, 0}, {0, 0}));
  s.joints.push_back(joint("P", JointType::revolute, "Ground", "W2", {3, 0}, {3, 0}));
  s.joints.push_back(joint("G", JointType::gear, "W1", "W2", {0, 0}, {3, 0}));
  s.joints.back().gearJointA = "M";
  s.joints.back().gearJointB = "P";
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  ASSERT_TRUE(lab.adapter->jointRecords[0].reversed);
  EXPECT_FALSE(lab.adapter->jointRecords[1].reversed);
  step(lab, 60);
  const std::vector<double>& v = fill_state(lab);
  const double w1Angle = v[6 + 6 + 2];
  // The motor drives θGround − θW1 upwards and Ground stands still, so W1 itself turns at −π
  // rad/s. After half a second its angle is near −1.57.
  EXPECT_NEAR(v[6 + 6 + 5], -M_PI, 1e-3);
  EXPECT_LT(w1Angle, -1);
  const JointSnapshot& m = lab.snapshot->joints[0];
  ASSERT_TRUE(m.angle.has_value());
  // Ground's angle is 0, so the joint reads the wheel's angle with its sign changed: about 1.5
  // when the wheel is at −1.5.
  EXPECT_NEAR(*m.angle, -w1Angle, 1e-4);
  const BodySnapshot& wheel = lab.snapshot->bodies[1];
  Vector2 sum{};
  // The wheel's centre stays at rest, so all forces on it must cancel. It weighs about 0.785 ·
  // 9.81 = 7.7 N; a motor force left in the sense of the turned joint would read −7.7 N and bring
  // the sum to about −15.4 N.
  for (const BodyForce& f : body_forces(lab, *lab.snapshot, wheel)) {
    sum.x += f.vector.x;
    sum.y += f.vector.y;
    if (f.kind == "connection:motor") EXPECT_NEAR(f.vector.y, wheel.mass * 9.81, 0.01 * wheel.mass * 9.81);
  }
  EXPECT_NEAR(sum.x, 0, 1e-3);
  EXPECT_NEAR(sum.y, 0, 0.01 * wheel.mass * 9.81);
}

}  // namespace
}  // namespace lab
