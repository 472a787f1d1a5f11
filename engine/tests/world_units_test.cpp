/*
 * Checks the change from SI to scene units, first for single quantities through Scale, then for a
 * whole scene through to_scene_units. A value is divided by the unit of its quantity, so rates
 * such as damping end up multiplied by the time unit. The second test gives many inputs the value
 * 1, so that the expected number is the bare conversion factor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/units.h"
#include "world_test_scenes.h"

namespace lab {
namespace {

// Length unit 2 m, time unit 3 s, mass unit 5 kg: every exponent shows.
constexpr double L = 2, T = 3, M = 5;

TEST(WorldUnits, EachQuantityIsDividedByItsUnit) {
  const Scale scale{L, T, M};
  // The charge unit follows from force = charge² / length²: Q² = (L·M/T²)·L², here 40/9, so Q is
  // about 2.11.
  const double Q = std::sqrt(L * L * L * M) / T;
  struct Case {
    const char* name;
    Dimension d;
    double unit;
  } cases[] = {{"length", dim::length, L},
               {"time", dim::time, T},
               {"mass", dim::mass, M},
               {"velocity", dim::velocity, L / T},
               {"acceleration", dim::acceleration, L / (T * T)},
               {"force", dim::force, L * M / (T * T)},
               {"energy", dim::energy, L * L * M / (T * T)},
               {"momentum", dim::momentum, L * M / T},
               {"frequency", dim::frequency, 1 / T},
               {"charge", dim::charge, Q},
               {"gravitational constant", dim::gravitational_constant, L * L * L / (M * T * T)},
               {"density", dim::areal_density, M / (L * L)}};
  for (const Case& c : cases) {
    EXPECT_NEAR(scale.unit(c.d), c.unit, 1e-12 * c.unit) << c.name;
    // The round trip uses 7 rather than 1, since both directions must cancel for a value that is
    // not itself a unit.
    EXPECT_NEAR(scale.to_si(scale.to_scene(7, c.d), c.d), 7, 1e-12) << c.name;
  }
}

TEST(WorldUnits, SceneIsConvertedBeforeBuilding) {
  SceneModel s = test::empty_scene({0, -9});
  s.worldSettings.unitScale = UnitScale{L, T, M};
  s.worldSettings.linearDamping = 0.2f;
  s.worldSettings.maxDuration = 6;
  s.worldSettings.gravitationalConstant = 1;
  s.bodies.push_back(test::body("A", test::circle(1), 4, 0));
  s.bodies[0].velocity = {1, 0};
  s.bodies[0].angularVelocity = 1;
  s.bodies[0].linearDamping = 0.1f;
  s.bodies[0].material.density = 1;
  s.bodies.push_back(test::body("B", test::circle(1), 8, 0));
  // Fill in each joint before adding the next: growing the list can move its elements and leave
  // this reference dangling.
  JointModel& spring = s.joints.emplace_back(test::joint("S", JointType::spring, "A", "B", {4, 0}, {8, 0}));
  spring.stiffness = 1;
  spring.damping = 1;
  spring.restLength = 2;
  JointModel& motor = s.joints.emplace_back(test::joint("M", JointType::motor, "A", "B", {4, 0}, {4, 0}));
  motor.motorSpeed = 1;
  motor.motorTorque = 1;
  // The motor speed of this joint is a length per time and becomes T/L = 1.5, while that of the
  // turning motor above is an angle per time and becomes T = 3. The conversion therefore has to
  // look at the joint type.
  JointModel& slide = s.joints.emplace_back(test::joint("P", JointType::actuator, "A", "B", {4, 0}, {4, 0}));
  slide.motorSpeed = 1;
  slide.maxMotorForce = 1;
  slide.upperLimit = 1;

  OpticalElement& lens = s.optics.emplace_back();
  lens.kind = OpticsKind::lens;
  lens.center = {6, 2};
  lens.length = 1;
  lens.focalLength = 0.5;
  // Wavelengths stay in nanometres whatever the length unit, unlike the focal length next to them,
  // which becomes 0.5/2 = 0.25.
  lens.wavelength = 500;
  CircuitComponent& wire = s.circuit.emplace_back();
  wire.a = {2, 4};
  GasContainer& gas = s.gases.emplace_back(new_gas_container("G", {10, 0}));
  gas.drawScale = 0.4;

  Result<SceneModel> converted = to_scene_units(s, scale_of(s));
  ASSERT_TRUE(converted.ok());
  const SceneModel& c = *converted;
  const WorldSettings& w = c.worldSettings;
  // The numbers are already in scene units, so the result must no longer carry a scale that could
  // be applied again.
  EXPECT_FALSE(w.unitScale.has_value());
  struct Case {
    const char* name;
    double value, expected;
  } cases[] = {
      {"gravity", w.gravity.y, -9 * T * T / L},
      {"world damping (times T)", w.linearDamping, 0.2 * T},
      {"maxDuration (over T)", *w.maxDuration, 6 / T},
      {"G", w.gravitationalConstant, M * T * T / (L * L * L)},
      {"position", c.bodies[0].transform.position.x, 4 / L},
      {"velocity", c.bodies[0].velocity.x, T / L},
      {"angular velocity", c.bodies[0].angularVelocity, T},
      {"body damping (times T)", c.bodies[0].linearDamping, 0.1 * T},
      {"density", c.bodies[0].material.density, L * L / M},
      {"radius", c.bodies[0].shape.radius, 1 / L},
      {"anchor", c.joints[0].anchorB.x, 8 / L},
      {"rest length", *c.joints[0].restLength, 2 / L},
      {"spring stiffness", *c.joints[0].stiffness, T * T / M},
      {"spring damping", *c.joints[0].damping, T / M},
      {"turning motor speed", *c.joints[1].motorSpeed, T},
      {"motor torque", *c.joints[1].motorTorque, T * T / (L * L * M)},
      {"sliding motor speed", *c.joints[2].motorSpeed, T / L},
      {"motor force", *c.joints[2].maxMotorForce, T * T / (L * M)},
      {"sliding limit", *c.joints[2].upperLimit, 1 / L},
      {"optical element", c.optics[0].center.x, 6 / L},
      {"lens size", c.optics[0].length, 1 / L},
      {"focal length", c.optics[0].focalLength, 0.5 / L},
      {"wavelength (its own nm)", c.optics[0].wavelength, 500},
      {"circuit terminal", c.circuit[0].a.y, 4 / L},
      {"gas box", c.gases[0].center.x, 10 / L},
      {"gas drawing scale", c.gases[0].drawScale, 0.4 / L},
      {"gas width (its own nm)", c.gases[0].width, 10},
  };
  // The tolerance is relative because the factors differ in size and several fields are floats.
  // Without fabs the negative gravity, -9·9/2 = -40.5, would give a negative tolerance and fail.
  for (const Case& k : cases) EXPECT_NEAR(k.value, k.expected, 1e-6 * std::fabs(k.expected)) << k.name;
}

}  // namespace
}  // namespace lab
