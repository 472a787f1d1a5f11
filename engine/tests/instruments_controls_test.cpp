// Controls turned through the lab: what each property writes into the scene,
// the ranges a new control gets, the refusal of values that are not numbers
// of the control's range, and changes that reach a running world in place.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/scene/document.h"
#include "tests/instruments_textbook_cases.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;
using test::instruments::applied;
using test::instruments::control_of;
using test::instruments::live_body;

// A 1 kg dynamic box (static friction 0.4), a static floor and a spring
// from the floor to the box.
SceneModel bench() {
  SceneModel s = test::empty_scene();
  BodyModel b = body("box", box(1, 1), 0, 2);
  b.material.staticFriction = 0.4f;
  JointModel spring = test::joint("spring", JointType::spring, "floor", "box", {0, 0.5f}, {0, 1.5f});
  spring.stiffness = 50;
  s.bodies = {b, body("floor", box(4, 1), 0, 0, BodyType::staticBody)};
  s.joints = {spring};
  return s;
}

Lab with_control(ControlModel control, SceneModel scene = bench()) {
  scene.controls = {std::move(control)};
  return applied(std::move(scene));
}

TEST(InstrumentControls, EachPropertyWritesItsMember) {
  struct Row {
    const char* what;
    ControlModel control;
    float value;
    std::function<double(const SceneModel&)> read;
    double expected;
  };
  using P = ControlProperty;
  const Row rows[] = {
      {"2 kg on a 1 kg box doubles its density", control_of(P::mass, "box", 0, 3), 2,
       [](const SceneModel& s) { return s.bodies[0].material.density; }, 2},
      {"a static body keeps its mass", control_of(P::mass, "floor", 0, 10), 8,
       [](const SceneModel& s) { return s.bodies[1].material.density; }, 1},
      {"μk 0.6 raises a static friction of 0.4", control_of(P::kineticFriction, "box", 0, 1), 0.6f,
       [](const SceneModel& s) { return *s.bodies[0].material.staticFriction; }, 0.6f},
      {"elasticity 1.5 is stored as 1", control_of(P::elasticity, "box", 0, 2), 1.5f,
       [](const SceneModel& s) { return s.bodies[0].material.restitution; }, 1},
      {"charge is turned in μC", control_of(P::charge, "box", -5, 5), 3,
       [](const SceneModel& s) { return *s.bodies[0].charge; }, 3e-6f},
      {"a natural length of 0 is stored as 0.01", control_of(P::naturalLength, "spring", 0, 2), 0,
       [](const SceneModel& s) { return *s.joints[0].restLength; }, 0.01f},
      {"stiffness below 0 is 0", control_of(P::stiffness, "spring", -10, 100), -4,
       [](const SceneModel& s) { return *s.joints[0].stiffness; }, 0},
      {"a gravity of −5 is 0", control_of(P::gravity, std::nullopt, -10, 20), -5,
       [](const SceneModel& s) { return std::hypot(s.worldSettings.gravity.x, s.worldSettings.gravity.y); }, 0},
      {"gravity keeps its direction", control_of(P::gravity, std::nullopt, 0, 20), 5,
       [](const SceneModel& s) { return s.worldSettings.gravity.y; }, -5},
  };
  for (const Row& row : rows) {
    Lab lab = with_control(row.control);
    set_control(lab, 0, row.value, false);
    EXPECT_NEAR(row.read(lab.scene), row.expected, 1e-6) << row.what;
  }
}

TEST(InstrumentControls, ValuesThatAreNotNumbersOfTheRangeChangeNothing) {
  for (const float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 3.5f, -0.1f}) {
    Lab lab = with_control(control_of(ControlProperty::mass, "box", 0, 3));
    const std::string before = encode_scene(lab.scene);
    EXPECT_EQ(set_control(lab, 0, value, true), 0) << value;
    EXPECT_EQ(encode_scene(lab.scene), before) << value;
  }
  Lab lab = with_control(control_of(ControlProperty::mass, "box", 0, 3));
  EXPECT_EQ(set_control(lab, 1, 2, true), 0);  // no such control
  EXPECT_EQ(set_control(lab, -1, 2, true), 0);
}

TEST(InstrumentControls, AtTheStartARebuildAppliesTheScene) {
  Lab lab = with_control(control_of(ControlProperty::mass, "box", 0, 3));
  ASSERT_EQ(set_control(lab, 0, 2, false), 0);
  EXPECT_FLOAT_EQ(lab.adapter->currentScene.bodies[0].material.density, 1) << "only the model changed";
  ASSERT_EQ(set_control(lab, 0, 3, true), 1);
  EXPECT_FLOAT_EQ(lab.adapter->currentScene.bodies[0].material.density, 3);
  EXPECT_EQ(lab.result.front(), '{') << "the result holds the scene description";
}

TEST(InstrumentControls, MidRunTheWorldChangesInPlace) {
  SceneModel s = bench();
  s.joints.clear();
  s.bodies[0].transform.position = {0, 20};
  s.controls = {control_of(ControlProperty::mass, "box", 0, 3e38f)};
  Lab lab = applied(std::move(s));
  step(lab, 30);
  const BodySnapshot before = live_body(lab, 0);
  EXPECT_EQ(set_control(lab, 0, 2, true), 0) << "nothing is rebuilt";
  EXPECT_FLOAT_EQ(lab.scene.bodies[0].material.density, 2);
  EXPECT_NEAR(lab.adapter->bodies[0]->GetMass(), 2, 1e-5);
  EXPECT_FLOAT_EQ(lab.adapter->bodies[0]->GetLinearVelocity().y, before.velocity.y) << "the motion goes on";
  EXPECT_FLOAT_EQ(lab.adapter->bodies[0]->GetPosition().y, before.position.y);
  EXPECT_NEAR(lab.snapshot->physicsTime, 0.25, 1e-9);

  // A mass past the solver's range is refused whole: model and world unchanged.
  EXPECT_EQ(set_control(lab, 0, 3e38f, true), 0);
  EXPECT_FLOAT_EQ(lab.scene.bodies[0].material.density, 2);
  EXPECT_NEAR(lab.adapter->bodies[0]->GetMass(), 2, 1e-5);
}

TEST(InstrumentControls, MidRunASpringTakesItsNewStiffness) {
  SceneModel s = test::instruments::hanging_spring(0.2f);
  s.controls = {control_of(ControlProperty::stiffness, "spring", 0, 200)};
  Lab lab = applied(std::move(s));
  step(lab, 12);
  ASSERT_EQ(set_control(lab, 0, 100, true), 0);
  step(lab, 1);
  const double tension = test::instruments::meter(lab, 0), length = test::instruments::meter(lab, 1);
  // The spring readout is the pull the last sub-step applied: k·v·h off the present stretch.
  EXPECT_NEAR(tension, 100 * (length - 1), 0.05);
}

// A box sliding down a 30° wedge (wedge μ 1, box μk 0.1 and μs 0.2: the
// pair slides with √(0.1·1)); its μk turned to 0.2 mid-run slows it to the
// acceleration of the new pair, g·(sin 30° − √(0.2·1)·cos 30°).
TEST(InstrumentControls, MidRunAFrictionReachesTheContacts) {
  SceneModel s = test::instruments::ramp();
  s.bodies[0].material.friction = 1;
  s.bodies[1].material.friction = 0.1f;
  s.bodies[1].material.staticFriction = 0.2f;
  s.controls = {control_of(ControlProperty::kineticFriction, "box", 0, 1)};
  Lab lab = applied(std::move(s));
  step(lab, 30);
  ASSERT_EQ(set_control(lab, 0, 0.2f, true), 0);
  step(lab, 6);
  auto speed = [&] { return std::hypot(double(live_body(lab, 1).velocity.x), double(live_body(lab, 1).velocity.y)); };
  const double before = speed();
  step(lab, 60);
  const double g = test::instruments::kG, a = g * (0.5 - std::sqrt(0.2) * std::cos(test::instruments::kPi / 6));
  EXPECT_NEAR((speed() - before) / 0.5, a, 0.1);
}

}  // namespace
}  // namespace lab
