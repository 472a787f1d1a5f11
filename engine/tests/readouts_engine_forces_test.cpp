// The engine's own forces reach the readouts: arrows list them, and the
// induction readout is recorded in the samples.
#include <gtest/gtest.h>

#include <cmath>

#include "core/forces/applied_forces.h"
#include "core/forces/hand_tool.h"
#include "lab/readouts/arrows.h"
#include "lab/readouts/energy_readout.h"
#include "lab/readouts/series.h"
#include "forces_test_scenes.h"

namespace lab {
namespace {

TEST(ReadoutsEngineForces, ACapacitorsPushIsAFieldArrow) {
  SceneModel s = test::empty_scene({0, 0});
  FieldRegion f = test::region(FieldKind::capacitor, 2, 0.5f);
  f.voltage = 100;
  s.fieldRegions.push_back(f);
  s.bodies.push_back(test::ball("Charge", 0.01f, 1, 0, 0));
  s.bodies[0].charge = 1e-3f;
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  step(lab, 1);
  ASSERT_TRUE(lab.snapshot);
  const auto forces = body_forces(lab, *lab.snapshot, lab.snapshot->bodies[0]);
  const BodyForce* field = nullptr;
  for (const BodyForce& bf : forces) {
    if (bf.kind == "field") field = &bf;
  }
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->symbol, "Fe");
  EXPECT_NEAR(field->vector.y, -1e-3 * 100 / 0.5, 1e-6);
}

const BodyForce* force_of_kind(const std::vector<BodyForce>& forces, const std::string& kind) {
  for (const BodyForce& bf : forces) {
    if (bf.kind == kind) return &bf;
  }
  return nullptr;
}

// A scene force (3, 4) N at 0.5 m right of a ball's centre is drawn there
// under its own name; the hand's 5 N pull (the cap, the target being far)
// on another ball is drawn at the grabbed point. Neither is on the other
// ball, and a released hand leaves no arrow.
TEST(ReadoutsEngineForces, SceneForcesAndTheHandAreArrows) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(test::ball("A", 0.1f, 1, 0, 0));
  s.bodies.push_back(test::ball("B", 0.1f, 1, 5, 0));
  ForceModel f;
  f.id = "push";
  f.name = "F1";
  f.body = "A";
  f.point = {0.5f, 0};
  f.x = "3";
  f.y = "4";
  s.forces.push_back(f);
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  ASSERT_TRUE(hand(*lab.adapter, 1, {0, 0.05f}, {105, 0.05f}, 5));
  step(lab, 1);
  ASSERT_TRUE(lab.snapshot);
  const BodySnapshot& a = lab.snapshot->bodies[0];
  const auto onA = body_forces(lab, *lab.snapshot, a);
  const BodyForce* object = force_of_kind(onA, "object");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->symbol, "F1");
  EXPECT_FLOAT_EQ(object->vector.x, 3);
  EXPECT_FLOAT_EQ(object->vector.y, 4);
  // The point turns and moves with the ball.
  const double c = std::cos(double(a.angle)), sn = std::sin(double(a.angle));
  EXPECT_NEAR(object->point.x, a.position.x + 0.5 * c, 1e-5);
  EXPECT_NEAR(object->point.y, a.position.y + 0.5 * sn, 1e-5);
  EXPECT_EQ(force_of_kind(onA, "hand"), nullptr);

  const auto onB = body_forces(lab, *lab.snapshot, lab.snapshot->bodies[1]);
  const BodyForce* pull = force_of_kind(onB, "hand");
  ASSERT_NE(pull, nullptr);
  EXPECT_EQ(pull->symbol, "F_χ");
  EXPECT_NEAR(pull->vector.x, 5, 1e-3);
  EXPECT_NEAR(pull->point.y, 0.05, 1e-3);
  EXPECT_EQ(force_of_kind(onB, "object"), nullptr);
  EXPECT_NE(arrows_json(lab, true).find(R"("kind":"hand","symbol":"F_χ")"), std::string::npos);

  EXPECT_FALSE(hand(*lab.adapter, -1, {0, 0}, {0, 0}, 5));
  step(lab, 1);
  EXPECT_EQ(force_of_kind(body_forces(lab, *lab.snapshot, lab.snapshot->bodies[1]), "hand"), nullptr);
}

// ε = B·L·v for a rod crossing a field, recorded as quantity 20 "EMF"; the
// brake B·I·L = B²·L²·v/R is its own "laplace" arrow, the same after many
// sub-steps, and no field arrow.
TEST(ReadoutsEngineForces, MotionalEmfAndTheLaplaceForce) {
  const float B = 0.5f, L = 1, v = 3;
  SceneModel s = test::empty_scene({0, 0});
  FieldRegion f = test::region(FieldKind::magnetic, 10, 10);
  f.magneticField = B;
  s.fieldRegions.push_back(f);
  s.bodies.push_back(test::body("Rod", test::box(L, 0.05f), 0, 0));
  s.bodies[0].conductor = Conductor{ConductorKind::rod, 2};
  s.bodies[0].velocity = {0, v};
  s.bodies[0].material.density = 1000;  // 50 kg: the brake barely slows it
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  step(lab, 2);
  const std::vector<double> emf = body_series(lab, 0, 0, 20, 0);
  ASSERT_GE(series_count(emf), 2);
  // Over two ticks the brake (0.375 N on 50 kg) changes v by 1e-4 m/s.
  EXPECT_NEAR(emf.back(), B * L * v, 1e-3);
  step(lab, 118);
  const auto forces = body_forces(lab, *lab.snapshot, lab.snapshot->bodies[0]);
  EXPECT_EQ(force_of_kind(forces, "field"), nullptr);
  const BodyForce* brake = force_of_kind(forces, "laplace");
  ASSERT_NE(brake, nullptr);
  EXPECT_EQ(brake->symbol, "F_L");
  const double expected = B * B * L * L * v / 2;  // R = 2; v falls by 0.25 % in the second
  EXPECT_NEAR(brake->vector.x, 0, 1e-4);
  EXPECT_NEAR(brake->vector.y, -expected, 0.01 * expected);
}

}  // namespace
}  // namespace lab

namespace lab {
namespace {

// A planet on a circular orbit: "Distance r" stays r and "Areal Velocity" is
// r·v/2 (Kepler's second law); without universal gravitation both read 0.
// The static sun's mass (density × area) counts in the interaction energy
// −G·M·m/r, which is all the planet's.
TEST(ReadoutsEngineForces, OrbitalDistanceAndArealVelocity) {
  const double G = 1, M = 100, r = 1, v = std::sqrt(G * M / r);
  for (bool gravitation : {true, false}) {
    SCOPED_TRACE(gravitation);
    SceneModel s = test::empty_scene({0, 0});
    s.worldSettings.universalGravitation = gravitation;
    s.worldSettings.gravitationalConstant = G;
    s.bodies.push_back(test::ball("Sun", 0.1f, float(M), 0, 0, BodyType::staticBody));
    s.bodies.push_back(test::ball("Planet", 0.02f, 0.001f, float(r), 0));
    s.bodies[1].velocity = {0, float(v)};
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    step(lab, 60);
    const std::vector<double> distance = body_series(lab, 1, 0, 23, 0);
    const std::vector<double> areal = body_series(lab, 1, 0, 24, 0);
    // The orbit test holds the radius within 1 %; the float state adds 1e-6.
    EXPECT_NEAR(distance.back(), gravitation ? r : 0, 0.01);
    EXPECT_NEAR(areal.back(), gravitation ? r * v / 2 : 0, 0.01 * r * v / 2);
    const double interaction = gravitation ? -G * M * 0.001 / r : 0;
    EXPECT_NEAR(energy_readout(lab)[3], interaction, 0.01 * G * M * 0.001 / r);
    EXPECT_NEAR(body_energies(lab)[3], interaction, 0.01 * G * M * 0.001 / r);
  }
}

}  // namespace
}  // namespace lab

namespace lab {
namespace {

// A box on the ground, held by a spring, pushed from the page, with a
// formula force and a scene force: its forces come in the order weight,
// contacts, connections, engine forces, scene forces; the push and the
// formula force are both applied forces.
TEST(ReadoutsEngineForces, ArrowsListTheForcesInOrder) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(test::body("ground", test::box(20, 1), 0, -0.5f, BodyType::staticBody));
  s.bodies.push_back(test::body("wall", test::box(0.1f, 1), -2, 0.5f, BodyType::staticBody));
  s.bodies.push_back(test::body("box", test::box(0.2f, 0.2f), 0, 0.1f));
  s.bodies[2].formulaForce = FormulaForce{"0.5", "0", ""};
  JointModel spring = test::joint("spring", JointType::spring, "wall", "box", {-2, 0.1f}, {0, 0.1f});
  spring.restLength = 1.9f;
  s.joints.push_back(spring);
  ForceModel f;
  f.id = "F";
  f.name = "F1";
  f.body = "box";
  f.x = "0";
  f.y = "0.1";
  s.forces.push_back(f);
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  ASSERT_TRUE(apply_force(*lab.adapter, 2, {0.25f, 0}, 1));
  step(lab, 2);
  std::vector<std::string> kinds;
  const std::vector<BodyForce> forces = body_forces(lab, *lab.snapshot, lab.snapshot->bodies[2]);
  const BodyForce* formula = nullptr;
  for (const BodyForce& bf : forces) {
    if (bf.kind == "friction") continue;  // present or not, after the normal force
    kinds.push_back(bf.kind);
    if (bf.kind == "applied" && bf.vector.x == 0.5f) formula = &bf;
  }
  const std::vector<std::string> expected{"weight", "normal", "connection:spring", "applied", "applied", "object"};
  EXPECT_EQ(kinds, expected);
  ASSERT_NE(formula, nullptr);
  EXPECT_EQ(formula->symbol, "F");
}

}  // namespace
}  // namespace lab
