// Charges, fields and gravitation: textbook values through the world.
#include <gtest/gtest.h>

#include <cmath>

#include "core/forces/induction.h"
#include "core/forces/orbits.h"
#include "forces_test_scenes.h"

namespace lab {
namespace {

using test::ball;
using test::live;
using test::region;

// Two 1 µC charges 1 m apart repel with k·q²/r² = 8.988e-3 N; the 1e-6 m²
// softening changes that by 1.5e-6, so 1e-5 relative is the float margin.
// When B is a probe it feels A's field but A feels nothing from it.
TEST(ForcesFields, CoulombBetweenTwoMicrocoulombs) {
  for (bool probe : {false, true}) {
    SCOPED_TRACE(probe);
    SceneModel s = test::empty_scene({0, 0});
    s.bodies.push_back(ball("A", 0.05f, 1, 0, 0));
    s.bodies.push_back(ball("B", 0.05f, 1, 1, 0));
    s.bodies[0].charge = 1e-6f;
    s.bodies[1].charge = 1e-6f;
    s.bodies[1].isProbe = probe;
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    step(lab, 1);
    const auto& r = forces_of(*lab.adapter).readouts;
    if (probe) {
      EXPECT_EQ(r[0].fieldForce.x, 0);
    } else {
      EXPECT_NEAR(r[0].fieldForce.x / -8.9875517923e-3, 1.0, 1e-5);
    }
    EXPECT_NEAR(r[1].fieldForce.x / 8.9875517923e-3, 1.0, 1e-5);
    EXPECT_EQ(r[0].fieldForce.y, 0);
  }
}

// In a scene measured in centimetres the same forces come out in its own
// units (1 N = 100 kg·cm/s²): two 1 µC charges 1 m apart repel with
// 8.988e-3 N, and 1 mC between plates 0.5 m apart at 100 V feels 0.2 N.
TEST(ForcesFields, FieldForcesInSceneUnits) {
  SceneModel s = test::empty_scene({0, 0});
  s.worldSettings.unitScale = UnitScale{0.01, 1, 1};
  FieldRegion f = region(FieldKind::capacitor, 20, 0.5f);
  f.center = {10, 0};
  f.voltage = 100;
  s.fieldRegions.push_back(f);
  s.bodies.push_back(ball("A", 0.05f, 1, -3, 0));  // outside the plates
  s.bodies.push_back(ball("B", 0.05f, 1, -2, 0));
  s.bodies.push_back(ball("Plate", 0.01f, 1, 10, 0));
  s.bodies[0].charge = 1e-6f;
  s.bodies[1].charge = 1e-6f;
  s.bodies[2].charge = 1e-3f;
  s.bodies[2].isProbe = true;  // its own charge pulls on neither of the others
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  step(lab, 1);
  const auto& r = forces_of(*lab.adapter).readouts;
  EXPECT_NEAR(r[1].fieldForce.x / (100 * 8.9875517923e-3), 1.0, 1e-5);
  EXPECT_NEAR(r[2].fieldForce.y / (100 * -0.2), 1.0, 1e-5);
}

// Parallel wires 0.1 m apart with 10 A each: μ0·I1·I2/(2π·r) = 2e-4 N per
// metre, on each wire over its own length (1 m when the document gives
// none); same senses attract, opposite ones repel. Float margin 1e-5.
TEST(ForcesFields, WiresPullOverTheirOwnLengths) {
  for (double second : {10.0, -10.0}) {
    SCOPED_TRACE(second);
    SceneModel s = test::empty_scene({0, 0});
    s.bodies.push_back(ball("A", 0.01f, 1, 0, 0));
    s.bodies.push_back(ball("B", 0.01f, 1, 0.1f, 0));
    s.bodies[0].wire = Wire{10, std::nullopt};
    s.bodies[1].wire = Wire{second, 2};
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    step(lab, 1);
    const auto& r = forces_of(*lab.adapter).readouts;
    const double attract = second > 0 ? 1 : -1;
    EXPECT_NEAR(r[0].fieldForce.x / (attract * 2e-4), 1.0, 1e-5);
    EXPECT_NEAR(r[1].fieldForce.x / (-attract * 4e-4), 1.0, 1e-5);
  }
}

// A planet on a circular orbit about a fixed sun: T = 2π·√(r³/(G·M)). The
// sun is static, so its mass comes from density × area. Three orbits, the
// crossing of each full turn interpolated between ticks; the bound is 1 %.
TEST(ForcesFields, CircularOrbitHasKeplersPeriod) {
  const double G = 1, M = 100, r = 1;
  SceneModel s = test::empty_scene({0, 0});
  s.worldSettings.universalGravitation = true;
  s.worldSettings.gravitationalConstant = G;
  s.bodies.push_back(ball("Sun", 0.1f, float(M), 0, 0, BodyType::staticBody));
  s.bodies.push_back(ball("Planet", 0.02f, 0.001f, float(r), 0));
  const double v = std::sqrt(G * M / r);
  s.bodies[1].velocity = {0, float(v)};
  s.bodies[1].angularVelocity = 50;  // nothing turns it: its spin stays
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  const double expected = 2 * M_PI * std::sqrt(r * r * r / (G * M));
  double turned = 0, lastAngle = 0, lastT = 0, period = 0;
  while (lab.snapshot->physicsTime < 4 * expected) {
    step(lab, 1);
    const b2Vec2 p = live(lab, 1)->GetPosition();
    const double angle = std::atan2(p.y, p.x);
    double d = angle - lastAngle;
    if (d < -M_PI) d += 2 * M_PI;
    const double t = lab.snapshot->physicsTime;
    if (turned < 6 * M_PI && turned + d >= 6 * M_PI) period = (lastT + (t - lastT) * (6 * M_PI - turned) / d) / 3;
    turned += d;
    lastAngle = angle;
    lastT = t;
  }
  EXPECT_NEAR(period / expected, 1.0, 0.01);
  EXPECT_NEAR(live(lab, 1)->GetPosition().Length(), r, 0.01);
  EXPECT_FLOAT_EQ(live(lab, 1)->GetAngularVelocity(), 50);
  const std::string orbits = orbits_json(lab.adapter.get());
  EXPECT_NE(orbits.find("\"body\":1"), std::string::npos) << orbits;
  EXPECT_NE(orbits.find("\"period\":"), std::string::npos) << orbits;
  const auto o = orbit_of(*lab.adapter, 1);
  ASSERT_TRUE(o);
  EXPECT_LT(o->eccentricity, 0.01);
  EXPECT_NEAR(o->semiMajorAxis, r, 0.01);
}

// Launched across the radius at k times √(G·M/r), a planet is at periapsis
// of an ellipse with e = r·v²/μ − 1 (μ = G·(M + m)) and a = r/(1 − e), its
// periapsis where it starts; at k = 1.5 it is not bound and not listed.
TEST(ForcesFields, OrbitElementsOfAnEllipse) {
  const double G = 1, M = 100, m = 0.001, r = 1, vc = std::sqrt(G * M / r);
  struct Case {
    double k;
    Vector2 at;  // unit direction of the start
  } cases[] = {{1.2, {1, 0}}, {1.2, {0, 1}}, {1.5, {1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    SceneModel s = test::empty_scene({0, 0});
    s.worldSettings.universalGravitation = true;
    s.worldSettings.gravitationalConstant = G;
    s.bodies.push_back(ball("Sun", 0.1f, float(M), 0, 0, BodyType::staticBody));
    s.bodies.push_back(ball("Planet", 0.02f, float(m), c.at.x, c.at.y));
    s.bodies[1].velocity = {float(-c.at.y * c.k * vc), float(c.at.x * c.k * vc)};
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    const auto o = orbit_of(*lab.adapter, 1);
    ASSERT_TRUE(o);
    const std::string listed = orbits_json(lab.adapter.get());
    if (c.k * c.k >= 2) {
      EXPECT_EQ(listed, "[]");
      continue;
    }
    const double e = r * c.k * c.k * vc * vc / (G * (M + m)) - 1;
    EXPECT_NEAR(o->eccentricity, e, 1e-5);
    EXPECT_NEAR(o->semiMajorAxis, r / (1 - e), 1e-4);
    EXPECT_NEAR(o->periapsisAngle, std::atan2(c.at.y, c.at.x), 1e-5);
    EXPECT_NE(listed.find("\"body\":1"), std::string::npos) << listed;
  }
}

TEST(ForcesFields, NoOrbitsWithoutUniversalGravitation) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("Sun", 0.1f, 100, 0, 0));
  s.bodies.push_back(ball("Planet", 0.02f, 0.001f, 1, 0));
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  EXPECT_EQ(orbits_json(lab.adapter.get()), "[]");
  EXPECT_EQ(orbits_json(nullptr), "[]");
}

// A charge in a uniform magnetic field circles with r = m·v/(q·B); the
// mid-step velocity keeps the force across the motion, so the radius and
// the speed hold to 0.5 % over a turn.
TEST(ForcesFields, ChargeCirclesInAMagneticField) {
  const double m = 1, q = 1, B = 2, v = 4;
  SceneModel s = test::empty_scene({0, 0});
  FieldRegion f = region(FieldKind::magnetic, 100, 100);
  f.magneticField = float(B);
  s.fieldRegions.push_back(f);
  s.bodies.push_back(ball("Ion", 0.05f, float(m), 0, 0));
  s.bodies[0].charge = float(q);
  s.bodies[0].velocity = {float(v), 0};
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  const double radius = m * v / (q * B), period = 2 * M_PI * m / (q * B);
  double lo = 0, hi = 0;
  while (lab.snapshot->physicsTime < period) {
    step(lab, 1);
    const double y = live(lab, 0)->GetPosition().y;
    lo = std::min(lo, y);
    hi = std::max(hi, y);
  }
  EXPECT_NEAR((hi - lo) / 2 / radius, 1.0, 0.005);
  EXPECT_LT(lo, -radius);  // F = q·(u × B) turns a +x motion towards −y
  EXPECT_NEAR(live(lab, 0)->GetLinearVelocity().Length() / v, 1.0, 0.005);
}

// Between the plates of a capacitor E = U/d from the +y plate to the −y one.
TEST(ForcesFields, CapacitorPushesAlongItsField) {
  SceneModel s = test::empty_scene({0, 0});
  FieldRegion f = region(FieldKind::capacitor, 2, 0.5f);
  f.voltage = 100;
  s.fieldRegions.push_back(f);
  s.bodies.push_back(ball("Inside", 0.01f, 1, 0, 0));
  s.bodies.push_back(ball("Outside", 0.01f, 1, 5, 0));
  s.bodies[0].charge = 1e-3f;
  s.bodies[1].charge = 1e-12f;  // far and tiny: nothing the check sees
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  step(lab, 1);
  const auto& r = forces_of(*lab.adapter).readouts;
  EXPECT_NEAR(r[0].fieldForce.y, -1e-3 * 100 / 0.5, 1e-6);
  EXPECT_NEAR(r[1].fieldForce.y, 0, 1e-12);
}

// A rod of length L moving at v across a field B: ε = B·L·v, I = ε/R, and
// the brake I·L·B against the motion; half the rod inside gives half of it.
TEST(ForcesFields, RodAcrossAFieldHasMotionalEmf) {
  const float B = 0.5f, L = 1, v = 3, R = 2;
  struct Case {
    float x;  // rod centre; the region spans x from −5 to 5
    bool circle;
    double share;
  } cases[] = {{0, false, 1}, {5, false, 0.5}, {0, true, 1}, {20, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SceneModel s = test::empty_scene({0, 0});
    FieldRegion f = region(FieldKind::magnetic, 10, 10);
    f.isCircle = c.circle;
    f.magneticField = B;
    s.fieldRegions.push_back(f);
    s.bodies.push_back(test::body("Rod", test::box(L, 0.05f), c.x, 0));
    s.bodies[0].conductor = Conductor{ConductorKind::rod, R};
    s.bodies[0].velocity = {0, v};
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    const InductionState st = induction_of(*lab.adapter, 0);
    EXPECT_NEAR(st.emf, c.share * B * L * v, 1e-5);
    EXPECT_NEAR(st.current, st.emf / R, 1e-6);
    EXPECT_NEAR(st.force.y, -st.current * c.share * L * B, 1e-5);
    EXPECT_NEAR(st.force.x, 0, 1e-6);
    // The brake is the last sub-step's Laplace force, not a sum over
    // sub-steps, and it is no part of the field force.
    step(lab, 1);
    const ForceRuntime& runtime = forces_of(*lab.adapter);
    EXPECT_EQ(runtime.readouts[0].fieldForce.y, 0);
    EXPECT_NEAR(runtime.induction[0].force.y, st.force.y, 0.05 * std::fabs(st.force.y));  // the brake slows it a little
  }
}

// A square loop entering a field: ε = −dΦ/dt = −B·side·v while it crosses the edge.
TEST(ForcesFields, LoopEnteringAFieldFollowsTheFlux) {
  SceneModel s = test::empty_scene({0, 0});
  FieldRegion f = region(FieldKind::magnetic, 10, 10);
  f.center = {5, 0};  // spans x from 0 to 10
  f.magneticField = 1;
  s.fieldRegions.push_back(f);
  s.bodies.push_back(test::body("Loop", test::box(0.4f, 0.4f), 0, 0));
  s.bodies[0].conductor = Conductor{ConductorKind::loop, 1};
  s.bodies[0].velocity = {2, 0};
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  const InductionState st = induction_of(*lab.adapter, 0);
  EXPECT_NEAR(st.flux, 1 * 0.4 * 0.2, 1e-4);
  EXPECT_NEAR(st.emf, -1 * 0.4 * 2, 1e-3);
  EXPECT_LT(st.force.x, 0);  // Lenz: against the motion
}

}  // namespace
}  // namespace lab
