#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/json/parse.h"
#include "lab/readouts/arrows.h"
#include "lab/readouts/energy_readout.h"
#include "core/readouts/quantities.h"
#include "lab/readouts/series.h"
#include "lab/readouts/shown_state.h"
#include "readouts_test_lab.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;

// A circle of radius 0.1 and this density weighs 1 kg.
constexpr float kUnitDensity = float(1 / (std::numbers::pi * 0.01));

BodyModel kilogram_ball(const std::string& id, float x, float y) {
  BodyModel b = body(id, circle(0.1f), x, y);
  b.material.density = kUnitDensity;
  return b;
}

SceneModel stretched_spring(std::optional<float> stiffness) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(body("wall", box(0.1f, 0.1f), 0, 0, BodyType::staticBody));
  s.bodies.push_back(kilogram_ball("ball", 1.1f, 0));
  JointModel j = test::joint("spring", JointType::spring, "wall", "ball", {0, 0}, {1.1f, 0});
  j.restLength = 1;
  j.stiffness = stiffness;
  s.joints.push_back(j);
  return s;
}

TEST(ReadoutEnergy, SpringWithoutStiffnessStoresQuarterJouleInItsDynamicBody) {
  Lab lab = test::applied(stretched_spring(std::nullopt));
  const auto e = energy_readout(lab);
  ASSERT_EQ(e.size(), 5u);
  EXPECT_NEAR(e[2], 0.25, 1e-5);  // elastic: ½·50·0.1²
  EXPECT_EQ(e[0], 0);
  EXPECT_EQ(e[3], 0);
  EXPECT_NEAR(e[4], 0.25, 1e-5);
  const auto per = body_energies(lab);
  ASSERT_EQ(per.size(), 4u);
  EXPECT_EQ(per[1], 0);  // the static wall has none
  EXPECT_NEAR(per[3], 0.25, 1e-5);
}

TEST(ReadoutEnergy, ChargesShareTheirInteractionEnergy) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(kilogram_ball("a", 0, 0));
  s.bodies.push_back(kilogram_ball("b", 1, 0));
  s.bodies[0].charge = 1e-6f;
  s.bodies[1].charge = 1e-6f;
  Lab lab = test::applied(s);
  const double expected = 8987551792.3 * 1e-12;  // the softening changes it by 5e-7 of itself
  const auto e = energy_readout(lab);
  EXPECT_NEAR(e[3], expected, expected * 1e-6);
  const auto per = body_energies(lab);
  EXPECT_NEAR(per[1], expected / 2, expected * 1e-6);
  EXPECT_NEAR(per[3], expected / 2, expected * 1e-6);
}

// Free fall: the state vector carries the scene energies of the live
// snapshot; the readout keeps the start total; review shows a recorded time.
TEST(ReadoutEnergy, StateVectorStartTotalAndReview) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(kilogram_ball("ball", 0, 10));
  Lab lab = test::applied(s);
  const auto atStart = energy_readout(lab);
  const double g = 9.8100004196166992, mass = lab.snapshot->bodies[0].mass;
  EXPECT_NEAR(atStart[1], mass * g * 10, 1e-4);
  step(lab, 120);
  const std::vector<double>& state = fill_state(lab);
  const auto later = energy_readout(lab);
  EXPECT_NEAR(state[1], later[0], 1e-9);
  EXPECT_NEAR(state[2], later[1] + later[2] + later[3], 1e-9);
  EXPECT_NEAR(state[3], state[1] + state[2], 1e-9);
  EXPECT_NEAR(later[0], 0.5 * mass * g * g, 1e-3);
  EXPECT_EQ(later[4], atStart[4]);
  // The fall keeps its total within the integrator's ½·m·g²·h·t.
  EXPECT_NEAR(state[3], atStart[4], mass * g * g / 960);

  review(lab, 0.5);
  EXPECT_NEAR(shown_snapshot(lab)->physicsTime, 0.5, 1e-9);
  EXPECT_NEAR(energy_readout(lab)[0], 0.5 * mass * std::pow(g * 0.5, 2), 1e-3);
  const Json arrows = *parse_json(arrows_json(lab, false));
  EXPECT_NEAR(arrows[0]["acceleration"][1].get<double>(), -g, 1e-3);
  review(lab, -1);
  EXPECT_NEAR(energy_readout(lab)[0], later[0], 1e-12);
  // Series record the body and scene energies in every sample.
  const auto total = body_series(lab, 0, kTime, 16, 0);
  const auto scene = body_series(lab, 0, kTime, 19, 0);
  EXPECT_NEAR(total.back(), scene.back(), 1e-9);
}

// The oscillation state read by hand at time 0, where the displacement,
// velocity, stiffness, damping and mass are known.
TEST(ReadoutOscillation, QuantitiesOfASpringMassOscillator) {
  struct Case {
    const char* what;
    SceneModel scene;
    double x, k, c;
  };
  SceneModel damped = stretched_spring(50);
  damped.joints[0].damping = 5;
  SceneModel hanging = test::empty_scene();
  const double mg = 9.8100004196166992, k = 200;
  // Hung from the ceiling, 0.05 below where the spring carries the weight.
  const float y = float(2 - 1 - mg / k - 0.05);
  hanging.bodies.push_back(body("ceiling", box(1, 0.1f), 0, 2, BodyType::staticBody));
  hanging.bodies.push_back(kilogram_ball("ball", 0, y));
  JointModel j = test::joint("spring", JointType::spring, "ceiling", "ball", {0, 2}, {0, y});
  j.restLength = 1;
  j.stiffness = float(k);
  j.damping = 0;
  hanging.joints.push_back(j);
  Case cases[] = {{"damped, sideways", damped, 0.1, 50, 5}, {"hanging, undamped", hanging, 0.05, k, 0}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lab lab = test::applied(c.scene);
    const double m = lab.snapshot->bodies[1].mass;
    ASSERT_NEAR(m, 1, 1e-6);
    auto read = [&](int q) { return body_series(lab, 1, kTime, q, 0)[2]; };
    const double lambda = c.c / (2 * m), omega = std::sqrt(c.k / m - lambda * lambda);
    EXPECT_NEAR(read(33), c.x, 1e-5);
    EXPECT_NEAR(read(34), -c.k * c.x, 1e-3);
    EXPECT_NEAR(read(35), 0.5 * c.k * c.x * c.x, 1e-4);
    EXPECT_NEAR(read(36), 0.5 * c.k * c.x * c.x, 1e-4);
    EXPECT_NEAR(read(37), std::hypot(c.x, lambda * c.x / omega), 1e-5);
    EXPECT_NEAR(read(38), std::atan2(omega * c.x, lambda * c.x), 1e-4);
    EXPECT_NEAR(read(39), 2 * std::numbers::pi / omega, 1e-5);
    EXPECT_NEAR(read(40), c.k, 1e-9);
    EXPECT_NEAR(read(41), lambda, 1e-6);
    if (c.c == 0) EXPECT_NEAR(read(39), 2 * std::numbers::pi * std::sqrt(m / c.k), 1e-6);
  }
  // A body without a spring reads 0.
  SceneModel free = test::empty_scene();
  free.bodies.push_back(kilogram_ball("ball", 0, 0));
  Lab lab = test::applied(free);
  for (int q = 33; q <= 41; ++q) EXPECT_EQ(body_series(lab, 0, kTime, q, 0)[2], 0) << q;
}

TEST(ReadoutArrows, RestingAndHangingBodies) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(test::ground());
  s.bodies.push_back(body("box", box(0.2f, 0.2f), 0, 0.1f));
  s.bodies.push_back(body("ceiling", box(1, 0.1f), 5, 3, BodyType::staticBody));
  s.bodies.push_back(kilogram_ball("weight", 5, 2));
  s.joints.push_back(test::joint("rope", JointType::rope, "ceiling", "weight", {5, 3}, {5, 2}));
  Lab lab = test::run(s, 120);
  const Json arrows = *parse_json(arrows_json(lab, true));
  ASSERT_EQ(arrows.size(), 2u);  // dynamic bodies only
  auto sum_of = [&](const Json& a, const std::string& kind) {
    double y = 0;
    for (const Json& f : a["forces"]) {
      if (f["kind"] == kind) y += f["y"].get<double>();
    }
    return y;
  };
  const double boxWeight = 0.04 * 9.81;
  EXPECT_EQ(arrows[0]["body"], 1);
  EXPECT_NEAR(sum_of(arrows[0], "weight"), -boxWeight, 1e-4);
  EXPECT_NEAR(sum_of(arrows[0], "normal"), boxWeight, 1e-3);
  EXPECT_EQ(arrows[1]["body"], 3);
  EXPECT_NEAR(sum_of(arrows[1], "connection:rope"), 9.81, 1e-2);
  bool symbol = false;
  for (const Json& f : arrows[1]["forces"]) symbol |= f["symbol"] == "Fr";
  EXPECT_TRUE(symbol);
  EXPECT_FALSE(parse_json(arrows_json(lab, false))->at(0).contains("forces"));
  Lab empty;
  EXPECT_EQ(arrows_json(empty, true), "[]");
}

}  // namespace
}  // namespace lab

namespace lab {
namespace {

// The rope of a pulley pulls both bodies up, A with the tension T and B
// with ratio·T: an Atwood machine of 1 kg and 3 kg (T = 2·m1·m2·g/(m1 + m2)),
// and 1 kg balancing 2 kg at ratio 2.
TEST(ReadoutArrows, BothEndsOfAPulleyRopeArePulledUp) {
  struct Case {
    float heavy, ratio;
    double onLight, onHeavy;  // in units of g
  } cases[] = {{3, 1, 1.5, 1.5}, {2, 2, 1, 2}};
  const double g = 9.8100004196166992;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    SceneModel s = test::empty_scene();
    s.bodies.push_back(body("wheel", box(0.1f, 0.1f), 0, 3, BodyType::staticBody));
    s.bodies.push_back(kilogram_ball("light", -0.5f, 1));
    s.bodies.push_back(kilogram_ball("heavy", 0.5f, 1));
    s.bodies[2].material.density = c.heavy * kUnitDensity;
    JointModel j = test::joint("rope", JointType::pulley, "light", "heavy", {-0.5f, 1}, {0.5f, 1});
    j.pulleyCenter = Vector2{0, 3};
    j.pulleyRadius = 0.5f;
    j.pulleyRatio = c.ratio;
    s.joints.push_back(j);
    Lab lab = test::run(s, 12);
    for (int i : {1, 2}) {
      SCOPED_TRACE(i);
      const std::vector<BodyForce> forces = body_forces(lab, *lab.snapshot, lab.snapshot->bodies[std::size_t(i)]);
      const BodyForce* rope = nullptr;
      for (const BodyForce& f : forces) {
        if (f.kind == "connection:pulley") rope = &f;
      }
      ASSERT_NE(rope, nullptr);
      EXPECT_EQ(rope->symbol, "T");
      const double expected = (i == 1 ? c.onLight : c.onHeavy) * g;
      EXPECT_NEAR(rope->vector.x, 0, 0.01 * expected);
      EXPECT_NEAR(rope->vector.y, expected, 0.01 * expected);
    }
  }
}

}  // namespace
}  // namespace lab

namespace lab {
namespace {

// A ball gliding along a straight slot of stiffness 10 at 1 m/s stores
// ½·10·x² with x = t; in review the readout shows the recorded x. A wheel
// turning against a torsion spring that breaks at 0.5 s still shows, in
// review before the break, the energy it stored then.
TEST(ReadoutEnergy, SlotAndTorsionEnergyLiveAndInReview) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(body("rail", box(0.1f, 0.1f), 0, -1, BodyType::staticBody));
  s.bodies.push_back(kilogram_ball("ball", 0, 0));
  s.bodies[1].velocity = {1, 0};
  JointModel j = test::joint("slot", JointType::slot, "rail", "ball", {0, 0}, {0, 0});
  j.axis = Vector2{1, 0};
  j.stiffness = 10;
  s.joints.push_back(j);
  Lab lab = test::run(s, 120);
  EXPECT_NEAR(energy_readout(lab)[2], 0.5 * 10 * 1 * 1, 1e-4);
  review(lab, 0.5);
  EXPECT_NEAR(energy_readout(lab)[2], 0.5 * 10 * 0.5 * 0.5, 1e-4);

  SceneModel t = test::empty_scene({0, 0});
  t.bodies.push_back(body("post", box(0.1f, 0.1f), 0, -1, BodyType::staticBody));
  t.bodies.push_back(kilogram_ball("wheel", 0, 0));
  t.bodies[1].angularVelocity = 1;
  JointModel torsion = test::joint("torsion", JointType::torsionSpring, "post", "wheel", {0, 0}, {0, 0});
  torsion.stiffness = 0.001f;
  torsion.damping = 0;
  torsion.breakCondition = "t > 0.5";
  t.joints.push_back(torsion);
  Lab turning = test::run(t, 120);
  EXPECT_EQ(energy_readout(turning)[2], 0);
  review(turning, 0.25);
  const double angle = shown_snapshot(turning)->bodies[1].angle;
  EXPECT_GT(angle, 0.2);
  EXPECT_NEAR(energy_readout(turning)[2], 0.5 * 0.001 * angle * angle, 1e-6 * angle * angle);
}

}  // namespace
}  // namespace lab
