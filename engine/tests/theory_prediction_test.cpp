// The theory models against the textbook: free flight, a spring's and a
// pendulum's period, a slide down a slot, an Atwood machine; and the
// set-ups that get no prediction.
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/analysis/series_statistics.h"
#include "authoring/analysis/theory/theory_prediction.h"
#include "world_test_scenes.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;
using test::joint;
using test::polygon;

constexpr double g = 9.81f;

const TheorySample& at(const TheoryPrediction& p, double t) {
  return p.samples[std::size_t(std::llround(t / p.interval))];
}

// The period of one coordinate of the predicted path.
std::optional<double> period(const TheoryPrediction& p, bool y) {
  std::vector<TimedValue> s;
  for (const TheorySample& x : p.samples) s.push_back({x.t, y ? x.position.y : x.position.x});
  return series_period(s);
}

TEST(TheoryPrediction, FreeFlightIsTheTextbookParabolaUntilItLands) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("ground", box(40, 1), 0, -0.5f, BodyType::staticBody));
  s.bodies.push_back(body("ball", circle(0.1f), 0, 0.1f));
  s.bodies.back().velocity = {3, 4};
  const TheoryPrediction p = predict_theory(s, 1, 2);
  ASSERT_EQ(p.model, TheoryModel::freeFlight);
  EXPECT_EQ(p.bodyID, "ball");
  EXPECT_DOUBLE_EQ(p.interval, 1.0 / 240);
  const TheorySample& half = at(p, 0.5);
  EXPECT_NEAR(half.position.x, 1.5, 1e-9);
  EXPECT_NEAR(half.position.y, 0.1f + 4 * 0.5 - g / 8, 1e-9);
  EXPECT_NEAR(half.velocity.y, 4 - g / 2, 1e-9);
  EXPECT_NEAR(half.acceleration.y, -g, 1e-9);
  const double mass = M_PI * double(0.1f) * double(0.1f);
  EXPECT_NEAR(half.kineticEnergy + half.potentialEnergy, at(p, 0).kineticEnergy + at(p, 0).potentialEnergy, 1e-9);
  EXPECT_NEAR(half.force.y, -mass * g, 1e-9);
  // It lands back on the ground after 2·vy/g.
  ASSERT_TRUE(p.endsAt);
  EXPECT_NEAR(*p.endsAt, 8 / g, p.interval);
  EXPECT_EQ(p.samples.back().t, *p.endsAt);
}

// A box's corners sinking into a fixed body end the flight as a ball's
// circle does: thrown from the ground it lands after 2·vy/g, and resting on
// a slope it has no free flight to speak of (it slides, which no model follows).
TEST(TheoryPrediction, ABoxEndsItsFlightWhereItMeetsAFixedBody) {
  // A 30° slope whose long face runs down through (0, −0.5); its outward normal is n.
  const float run = 4, rise = float(4 * std::tan(M_PI / 6));
  const Shape slope = polygon({{-run / 2, -rise / 2}, {run / 2, -rise / 2}, {-run / 2, rise / 2}});
  const double nx = 0.5, ny = std::sqrt(3) / 2, lift = 0.25;
  struct Case {
    const char* name;
    Shape fixed;
    Transform box;
    Vector2 velocity;
    double endsAt;
  };
  const Case cases[] = {
      {"thrown from the ground", box(40, 1), {{0, 0.25f}, 0}, {3, 4}, 8 / g},
      {"resting on a slope", slope, {{float(nx * lift), float(-0.5 + ny * lift)}, float(-M_PI / 6)}, {0, 0}, 1.0 / 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneModel s = test::empty_scene();
    s.bodies.push_back(body("ground", c.fixed, 0, -0.5f, BodyType::staticBody));
    s.bodies.push_back(body("box", box(0.5f, 0.5f), 0, 0));
    s.bodies.back().transform = c.box;
    s.bodies.back().velocity = c.velocity;
    const TheoryPrediction p = predict_theory(s, 1, 3);
    ASSERT_EQ(p.model, TheoryModel::freeFlight);
    ASSERT_TRUE(p.endsAt);
    EXPECT_NEAR(*p.endsAt, c.endsAt, 2 * p.interval);
  }
}

TEST(TheoryPrediction, ASpringSwingsWithItsPeriod) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(body("wall", box(0.2f, 1), -1, 0, BodyType::staticBody));
  s.bodies.push_back(body("block", box(1, 1), 1, 0));  // 1 kg
  JointModel spring = joint("spring", JointType::spring, "wall", "block", {-1, 0}, {1, 0});
  spring.restLength = 1.5f;
  spring.stiffness = 20;
  spring.damping = 0;
  s.joints.push_back(spring);
  const TheoryPrediction p = predict_theory(s, 1, 5);
  ASSERT_EQ(p.model, TheoryModel::freeFlight);
  EXPECT_NEAR(*period(p, false), 2 * M_PI * std::sqrt(1 / 20.0), 1e-5);
  // The spring's energy is the block's potential energy: the total holds.
  EXPECT_NEAR(at(p, 0).potentialEnergy, 0.5 * 20 * 0.25, 1e-6);
  EXPECT_NEAR(at(p, 1.3).kineticEnergy + at(p, 1.3).potentialEnergy, 2.5, 1e-6);
}

TEST(TheoryPrediction, PendulumsSwingWithTheirPeriods) {
  const double L = 1, theta0 = 0.1;
  const float bx = float(L * std::sin(theta0)), by = float(-L * std::cos(theta0));
  for (JointType type : {JointType::distance, JointType::rope}) {
    SCOPED_TRACE(int(type));
    SceneModel s = test::empty_scene();
    s.bodies.push_back(body("pivot", circle(0.02f), 0, 0, BodyType::staticBody));
    s.bodies.push_back(body("bob", circle(0.02f), bx, by));
    s.joints.push_back(joint("rod", type, "pivot", "bob", {0, 0}, {bx, by}));
    const TheoryPrediction p = predict_theory(s, 1, 10);
    ASSERT_EQ(p.model, TheoryModel::pendulum);
    const double expected = 2 * M_PI * std::sqrt(L / g) * (1 + theta0 * theta0 / 16);
    EXPECT_NEAR(*period(p, true) * 2, expected, 2e-4);  // y peaks twice a swing
    EXPECT_NEAR(std::hypot(at(p, 3.7).position.x, at(p, 3.7).position.y), L, 1e-6);
  }
  // A rod of length 1 m on a pin at one end: 2π·√(I/(m·g·d)) with I = m·L²/3.
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("pivot", circle(0.02f), 0, 0, BodyType::staticBody));
  s.bodies.push_back(body("rod", box(0.02f, 1), 0, -0.5f));
  s.bodies.back().transform.angle = float(theta0);
  s.bodies.back().transform.position = {float(0.5 * std::sin(theta0)), float(-0.5 * std::cos(theta0))};
  s.joints.push_back(joint("pin", JointType::revolute, "pivot", "rod", {0, 0}, {0, 0}));
  const TheoryPrediction p = predict_theory(s, 1, 10);
  ASSERT_EQ(p.model, TheoryModel::pendulum);
  const double inertia = (1 * 1 + 0.02 * 0.02) / 12 + 0.25;  // per unit mass, about the pin
  const double expected = 2 * M_PI * std::sqrt(inertia / (g * 0.5)) * (1 + theta0 * theta0 / 16);
  EXPECT_NEAR(*period(p, true) * 2, expected, 2e-4);
}

TEST(TheoryPrediction, SlideAndPulley) {
  // Down a slot along a 30° axis: a = g·sin 30°, until the slot's end.
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("rail", circle(0.02f), -5, 5, BodyType::staticBody));
  s.bodies.push_back(body("bead", circle(0.05f), 0, 0));
  JointModel slot = joint("slot", JointType::slot, "rail", "bead", {0, 0}, {0, 0});
  slot.axis = Vector2{float(std::cos(M_PI / 6)), float(-std::sin(M_PI / 6))};
  slot.enableLimit = true;
  slot.upperLimit = 2;
  s.joints.push_back(slot);
  TheoryPrediction p = predict_theory(s, 1, 3);
  ASSERT_EQ(p.model, TheoryModel::slide);
  EXPECT_NEAR(at(p, 0.5).acceleration.y, -g * 0.25, 1e-6);
  ASSERT_TRUE(p.endsAt);
  EXPECT_NEAR(*p.endsAt, std::sqrt(2 * 2 / (g / 2)), p.interval);

  // An Atwood machine of 2 kg and 1 kg: a = g·(m1 − m2)/(m1 + m2).
  s = test::empty_scene();
  s.bodies.push_back(body("heavy", box(1, 2), -1, 0));
  s.bodies.push_back(body("light", box(1, 1), 1, 0));
  JointModel rope = joint("rope", JointType::pulley, "heavy", "light", {-1, 0}, {1, 0});
  rope.pulleyCenter = Vector2{0, 4};
  rope.pulleyRadius = 1;
  s.joints.push_back(rope);
  for (std::size_t i : {0u, 1u}) {
    p = predict_theory(s, i, 1);
    ASSERT_EQ(p.model, TheoryModel::pulley) << i;
    EXPECT_NEAR(at(p, 0.5).acceleration.y, (i == 0 ? -1 : 1) * g / 3, 1e-6) << i;
  }
}

TEST(TheoryPrediction, SetUpsNoModelFollows) {
  const auto scene = [] {
    SceneModel s = test::empty_scene();
    s.bodies.push_back(body("ball", circle(0.1f), 0, 0));
    s.bodies.push_back(body("other", circle(0.1f), 3, 0));
    return s;
  };
  SceneModel s = scene();
  EXPECT_EQ(predict_theory(s, 0, 1).model, TheoryModel::freeFlight);
  EXPECT_FALSE(predict_theory(s, 0, 0).model);
  EXPECT_FALSE(predict_theory(s, 5, 1).model);
  s.bodies[0].type = BodyType::staticBody;
  EXPECT_FALSE(predict_theory(s, 0, 1).model);
  s = scene();
  s.bodies[0].charge = 1e-6f;
  s.bodies[1].charge = 1e-6f;
  EXPECT_FALSE(predict_theory(s, 0, 1).model);
  s = scene();
  s.bodies[0].formulaForce = FormulaForce{"1", "0", "0"};
  EXPECT_FALSE(predict_theory(s, 0, 1).model);
  s = scene();
  s.bodies[0].removeCondition = "t > 1";
  EXPECT_FALSE(predict_theory(s, 0, 1).model);
  s = scene();
  s.worldSettings.universalGravitation = true;
  EXPECT_FALSE(predict_theory(s, 0, 1).model);
  s = scene();
  s.joints.push_back(joint("spring", JointType::spring, "ball", "other", {0, 0}, {3, 0}));
  EXPECT_FALSE(predict_theory(s, 0, 1).model);  // tied to a moving body
  s.joints.back().type = JointType::weld;
  EXPECT_FALSE(predict_theory(s, 0, 1).model);
}

}  // namespace
}  // namespace lab
