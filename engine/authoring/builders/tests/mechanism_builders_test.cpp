// Mechanisms from specifications: what each type makes, its ends, names and
// refusals; gears and belts on pins.
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/builders/add_bodies.h"
#include "authoring/builders/connect.h"
#include "authoring/builders/gears.h"
#include "authoring/builders/mechanisms.h"
#include "authoring/builders/tests/builder_test_scenes.h"
#include "authoring/builders/tests/run_world.h"
#include "authoring/connections/pivot_marker.h"

namespace lab {
namespace {

using test::body_plan;

// Two wheels and a fixed frame.
SceneModel wheels() {
  SceneModel s = test::empty_builder_scene();
  BodyPlan second = body_plan("Second");
  second.x = 1;
  BodyPlan frame = body_plan("Frame", "box");
  frame.y = 3;
  frame.fixed = true;
  // The order fixes the indices: First is 0, Second is 1 and Frame is 2. The gear tests pass these
  // numbers straight to add_gears.
  EXPECT_TRUE(add_bodies(s, {body_plan("First"), second, frame}));
  return s;
}

// Without other, the plan names a single body, and the mechanism needs either the ground or a
// point for its second end, or is refused.
MechanismPlan on(const char* type, const char* body, std::optional<std::string> other = std::nullopt) {
  MechanismPlan m;
  m.type = type;
  m.body = body;
  m.other = std::move(other);
  return m;
}

TEST(Mechanisms, EveryTypeMakesItsConnectionAndName) {
  struct Case {
    const char* type;
    JointType joint;
    const char* name;
  };
  // Several spellings lead to the same joint: words may be parted by a space, a hyphen or an
  // underscore, and some types have a second name. A rotational damper is a torsion spring joint
  // too and differs here only by its name.
  const Case cases[] = {
      {"motor", JointType::motor, "Motor"},
      {"slot", JointType::slot, "Slot"},
      {"pin in slot", JointType::slot, "Slot"},
      {"keyed_slot", JointType::prismatic, "Keyed Slot"},
      {"prismatic", JointType::prismatic, "Keyed Slot"},
      {"linear-motor", JointType::actuator, "Linear Motor"},
      {"actuator", JointType::actuator, "Linear Motor"},
      {"weld", JointType::weld, "Weld"},
      {"torsion_spring", JointType::torsionSpring, "Rotational Spring"},
      {"rotational_spring", JointType::torsionSpring, "Rotational Spring"},
      {"rotational_damper", JointType::torsionSpring, "Rotational Damper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // A fresh scene for each case keeps the default names free; in a shared one the second motor
    // would be called "Motor 2".
    SceneModel s = wheels();
    MechanismPlan m = on(c.type, "First");
    // 90 degrees points the axis straight up, so its y is sin 90° = 1. The check below applies
    // only to the joints that have an axis, and the others take the setting without a refusal.
    m.axisAngle = 90;
    Result<MechanismMade> r = add_mechanism(s, m);
    ASSERT_TRUE(r) << r.error();
    const JointModel& j = s.joints[r->joint];
    EXPECT_EQ(j.type, c.joint);
    EXPECT_EQ(j.name, c.name);
    ASSERT_EQ(r->bodies.size(), 1u);  // held to the ground by a pivot marker
    EXPECT_TRUE(is_pivot_marker(s.bodies[r->bodies[0]]));
    // The marker is the joint's first body and the held body its second. Code that reads bodyA as
    // the body named in the plan would get the marker instead.
    EXPECT_EQ(j.bodyA, s.bodies[r->bodies[0]].id);
    EXPECT_EQ(j.bodyB, s.bodies[0].id);
    if (j.axis) EXPECT_NEAR(j.axis->y, 1, 1e-6);
  }
}

TEST(Mechanisms, MotorsWheelsDampersAndLengthActuatorsTakeTheirSettings) {
  SceneModel s = wheels();
  MechanismPlan motor = on("motor", "First");
  motor.speed = 2;
  // The capital letter checks that the mode is read without regard to case.
  motor.mode = "Torque";
  motor.torque = 3;
  ASSERT_TRUE(add_mechanism(s, motor));
  // Each call appends its joint, so joints.back() is the one just made throughout this test.
  EXPECT_EQ(s.joints.back().motorMode, MotorMode::torque);
  EXPECT_EQ(s.joints.back().motorTorque, 3.0f);

  // A wheel without a speed turns freely and becomes a plain pin. Given a speed, the same plan
  // becomes a motor, and as the motor above already has the name "Motor", this one is numbered.
  ASSERT_TRUE(add_mechanism(s, on("wheel", "Second", "Frame")));
  EXPECT_EQ(s.joints.back().type, JointType::revolute);
  EXPECT_EQ(s.joints.back().name, "Pin");
  MechanismPlan driven = on("wheel", "Second", "Frame");
  driven.speed = 5;
  ASSERT_TRUE(add_mechanism(s, driven));
  EXPECT_EQ(s.joints.back().type, JointType::motor);
  EXPECT_EQ(s.joints.back().name, "Motor 2");

  // Damper and spring share one joint type and differ in their defaults: the damper gets no
  // stiffness and a damping of 5, the spring below no damping.
  MechanismPlan damper = on("rotational_damper", "Second", "First");
  ASSERT_TRUE(add_mechanism(s, damper));
  EXPECT_EQ(s.joints.back().stiffness, 0.0f);
  EXPECT_EQ(s.joints.back().damping, 5.0f);

  MechanismPlan spring = on("torsion_spring", "Second", "First");
  // Plans give angles in degrees and the joint keeps radians, so 90 is stored as π/2.
  spring.restAngle = 90;
  ASSERT_TRUE(add_mechanism(s, spring));
  EXPECT_EQ(s.joints.back().damping, 0.0f);
  EXPECT_NEAR(*s.joints.back().restAngle, M_PI / 2, 1e-6);

  MechanismPlan piston = on("length_actuator", "First");
  // The point stands in for the other body as a fixed end. First has its centre at the origin, so
  // the ends are 2 apart, and that distance becomes the rest length. The fixed end is the joint's
  // anchorA.
  piston.pointOther = Point{0, 2};
  piston.speed = 0.3f;
  piston.name = "Jack";
  Result<MechanismMade> r = add_mechanism(s, piston);
  ASSERT_TRUE(r);
  EXPECT_EQ(s.joints.back().name, "Jack");
  EXPECT_EQ(s.joints.back().restLength, 2.0f);
  EXPECT_EQ(s.joints.back().anchorA.y, 2.0f);
}

TEST(Mechanisms, Refusals) {
  SceneModel s = wheels();
  const std::string before = encode_scene(s);
  struct Case {
    MechanismPlan plan;
    const char* message;
  };
  MechanismPlan close = on("length_actuator", "First");
  // Only 0.01 away from the centre of First, which counts as the same place: a length actuator
  // needs a distance between its ends to act along.
  close.pointOther = Point{0.01, 0};
  MechanismPlan breaking = on("weld", "First", "Second");
  // The comparison has no right-hand side. The formula reader's own message is passed on behind
  // the name of the setting.
  breaking.breakWhen = "F >";
  const Case cases[] = {
      {on("spring", "First"),
       "Unknown mechanism 'spring'; use motor, slot, keyed_slot, linear_motor, wheel, weld, torsion_spring, "
       "rotational_damper, length_actuator, gears or belt. Springs, ropes, rods, pins, dampers and pulleys use connect."},
      {on("motor", "Nobody"), "There is no body named 'Nobody'."},
      {on("weld", "First", "First"), "body and other must be different bodies."},
      {on("motor", "Frame"), "Frame is fixed; the mechanism holds a moving body."},
      {on("wheel", "First"), "A wheel needs 'other', the body it hangs from (a car's body)."},
      {on("length_actuator", "First"), "A length actuator needs 'other', or 'point_other' for a fixed end."},
      {close, "The two ends of a length actuator must be apart."},
      {on("gears", "First"), "Gears need 'other', the second wheel."},
      {on("belt", "First", "Frame"),
       "Gears need two moving bodies, at least one of them on a pin (it adds pins at their centres otherwise)."},
      {breaking, "break_when cannot be read: The formula ends too soon"},
  };
  // All cases run on one scene, and it is compared after each of them, so a marker or joint left
  // behind shows up at the case that left it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan.type);
    Result<MechanismMade> r = add_mechanism(s, c.plan);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.message);
    EXPECT_EQ(encode_scene(s), before);
  }
}

TEST(Gears, PinTheWheelsAndTurnThemTogether) {
  SceneModel s = wheels();
  // The motor comes first and already holds First on a pin. The gears therefore have to pin only
  // Second, which is why one new body is expected below.
  MechanismPlan drive = on("motor", "First");
  drive.speed = 2;
  ASSERT_TRUE(add_mechanism(s, drive));
  MechanismPlan gears = on("gears", "First", "Second");
  // The radii are 2 to 1, so the smaller wheel must turn twice as fast: 2 × 0.5 / 0.25 = 4.
  gears.radiusA = 0.5f;
  gears.radiusB = 0.25f;
  Result<MechanismMade> r = add_mechanism(s, gears);
  ASSERT_TRUE(r) << r.error();
  const JointModel& g = s.joints[r->joint];
  EXPECT_EQ(g.type, JointType::gear);
  EXPECT_EQ(g.name, "Gears");
  EXPECT_EQ(g.gearKind, GearKind::mesh);
  ASSERT_EQ(r->bodies.size(), 1u);  // the second wheel's new pin and its marker

  // Has to be set before the run is made, because WorldRun copies the scene and builds its world
  // in the constructor; a later change to s would not reach it.
  s.worldSettings.gravity = {0, 0};
  test::WorldRun run(s);
  // Checked before the first tick, so that a world that failed to build ends the test here.
  ASSERT_EQ(run.error(), "");
  // 60 ticks of 1/120 s are half a second, time for the motor to bring both wheels to speed.
  for (int i = 0; i < 60; ++i) run.tick();
  EXPECT_NEAR(run.spin("First"), 2, 1e-3);
  EXPECT_NEAR(run.spin("Second"), -4, 1e-3);  // meshing: the other way, at rA / rB
}

TEST(Gears, TheBuildersOwnRefusals) {
  SceneModel s = wheels();
  // These calls go to the builder itself, by index. It refuses one body given twice, then the
  // fixed Frame at index 2, then two moving bodies of which neither has a pin.
  EXPECT_EQ(add_gears(s, 0, 0, GearKind::mesh, {}, {}, {}).error(), "Gears join two different bodies.");
  EXPECT_EQ(add_gears(s, 0, 2, GearKind::mesh, {}, {}, {}).error(), "Gears join two moving bodies.");
  EXPECT_EQ(add_gears(s, 0, 1, GearKind::belt, {}, {}, {}).error(), "At least one of the two bodies must turn on a pin.");
  // The same two wheels without pins are accepted here: add_mechanism adds the pins that add_gears
  // on its own asks for.
  Result<MechanismMade> belt = add_mechanism(s, on("belt", "First", "Second"));
  ASSERT_TRUE(belt) << belt.error();
  EXPECT_EQ(s.joints[belt->joint].name, "Belt");
  EXPECT_EQ(s.joints[belt->joint].gearKind, GearKind::belt);
  EXPECT_EQ(belt->bodies.size(), 2u);  // both wheels pinned at their centres
}

}  // namespace
}  // namespace lab
