// The engine's own forces reach the readouts: arrows list them, and the
// induction readout is recorded in the samples.
#include <gtest/gtest.h>

#include "core/readouts/arrows.h"
#include "core/readouts/series.h"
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

// ε = B·L·v for a rod crossing a field, recorded as quantity 20 "EMF".
TEST(ReadoutsEngineForces, MotionalEmfIsRecorded) {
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
}

}  // namespace
}  // namespace lab

namespace lab {
namespace {

// A planet on a circular orbit: "Distance r" stays r and "Areal Velocity" is
// r·v/2 (Kepler's second law); without universal gravitation both read 0.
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
  }
}

}  // namespace
}  // namespace lab
