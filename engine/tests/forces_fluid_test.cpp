// Buoyancy and fluid drag.
#include <gtest/gtest.h>

#include "core/forces/fluid_forces.h"
#include "forces_test_scenes.h"

namespace lab {
namespace {

FieldRegion water(std::optional<float> density) {
  FieldRegion r;
  r.id = "Water";
  r.kind = FieldKind::fluid;
  r.center = {0, -5};
  r.width = 20;
  r.height = 10;  // the surface is y = 0
  if (density) r.liquid = FluidLiquid{*density, 1, 0.5f};
  return r;
}

// A 1 × 0.5 m² box under g = 9.81 in a liquid of density ρ: wholly under,
// ρ·A·g at its centre; half under, half of that at the centre of the
// submerged half. Float gravity and float corners: 1e-5 relative.
TEST(ForcesFluid, BuoyancyOfASubmergedAndAHalfSubmergedBox) {
  struct Case {
    std::optional<float> density;
    float y;       // box centre
    double share;  // submerged part
    double centroidY;
  } cases[] = {{1000, -3, 1, -3}, {1000, 0, 0.5, -0.125}, {std::nullopt, -3, 1, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    SceneModel s = test::empty_scene({0, -9.81f});
    s.fieldRegions.push_back(water(c.density));
    s.bodies.push_back(test::body("Box", test::box(1, 0.5f), 0, c.y));
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    const FluidLoad load = fluid_load(*lab.adapter, lab.adapter->bodies[0], b2Vec2_zero);
    const double expected = c.density.value_or(1) * 0.5 * 9.81 * c.share;
    EXPECT_NEAR(load.buoyancy.y / expected, 1.0, 1e-5);
    EXPECT_EQ(load.buoyancy.x, 0);
    EXPECT_NEAR(load.submergedArea, 0.5 * c.share, 1e-6);
    EXPECT_NEAR(load.centerOfBuoyancy.x, 0, 1e-6);
    EXPECT_NEAR(load.centerOfBuoyancy.y, c.centroidY, 1e-5);
    EXPECT_EQ(load.dragRate, 0);
  }
}

// Drag on the 1 × 0.5 m² box in water of ρ = 1000, c = 0.5, Cd = 1:
// D = c·A_s + |u|·(A_s/A)·½·Cd·ρ·W with W its width across the flow, and
// turning drag −ω·(½·R²·c·A_s + ¼·R⁴·|ω|·½·Cd·ρ·(A_s/A)), R² = 0.3125 m²
// (the half diagonal). Float corners: 1e-5 relative.
TEST(ForcesFluid, DragAcrossTheFlowAndTurningDrag) {
  struct Case {
    float y;      // box centre; the surface is y = 0
    b2Vec2 u;     // mid-step velocity
    float omega;
    b2Vec2 drag;  // −D·u
    double torque;
  } cases[] = {
      {-3, {2, 0}, 0, {-2 * (0.25f + 2 * 0.5f * 1000 * 0.5f), 0}, 0},
      {-3, {0, 2}, 0, {0, -2 * (0.25f + 2 * 0.5f * 1000 * 1)}, 0},
      {0, {2, 0}, 0, {-2 * (0.125f + 2 * 0.5f * 0.5f * 1000 * 0.25f), 0}, 0},
      {-3, {0, 0}, 2, {0, 0}, -2 * (0.5 * 0.3125 * 0.5 * 0.5 + 0.25 * 0.3125 * 0.3125 * 2 * 0.5 * 1000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    SceneModel s = test::empty_scene({0, -9.81f});
    s.fieldRegions.push_back(water(1000));
    s.bodies.push_back(test::body("Box", test::box(1, 0.5f), 0, c.y));
    s.bodies[0].angularVelocity = c.omega;
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    const FluidLoad load = fluid_load(*lab.adapter, lab.adapter->bodies[0], c.u);
    EXPECT_NEAR(-load.dragRate * c.u.x, c.drag.x, 1e-5 * std::fabs(c.drag.x));
    EXPECT_NEAR(-load.dragRate * c.u.y, c.drag.y, 1e-5 * std::fabs(c.drag.y));
    EXPECT_NEAR(load.dragTorque, c.torque, 1e-5 * std::fabs(c.torque));
  }
}

// A box lighter than the liquid floats: it settles with the submerged
// share equal to its density over the liquid's, within 2 % once a thick
// liquid (viscosity 2000: decay rate c·A_s/(2m) = 1/s) has damped the bobbing.
TEST(ForcesFluid, LightBoxFloatsAtItsDensityRatio) {
  SceneModel s = test::empty_scene({0, -9.81f});
  s.fieldRegions.push_back(water(1000));
  s.fieldRegions[0].liquid->viscosity = 2000;
  s.bodies.push_back(test::body("Box", test::box(1, 0.5f), 0, 0.5f));
  s.bodies[0].material.density = 400;
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  test::run_for(lab, 10);
  const FluidLoad load = fluid_load(*lab.adapter, lab.adapter->bodies[0], b2Vec2_zero);
  EXPECT_NEAR(load.submergedArea / 0.5, 0.4, 0.02 * 0.4);
  EXPECT_LT(lab.adapter->bodies[0]->GetLinearVelocity().Length(), 0.01);
}

// Turning drag too stiff for the sub-step is held to the exact decay: a
// square of side 0.2 m whose outline sits 5 m from its body origin spins
// in a thick liquid with x = ½·R²·c·A·h/I = 1 per sub-step about its centre
// of mass, so each sub-step leaves e^(−1) of the spin; the liquid's density
// is too small for the quadratic term to count (below 1e-7 of x).
TEST(ForcesFluid, StiffTurningDragDecaysExactly) {
  SceneModel s = test::empty_scene({0, 0});
  s.fieldRegions.push_back(water(0.001f));
  const float side = 0.2f;
  s.bodies.push_back(test::body("Square", test::polygon({{4.9f, -0.1f}, {5.1f, -0.1f}, {5.1f, 0.1f}, {4.9f, 0.1f}}),
                                -5, -5));
  s.bodies[0].angularVelocity = 1;
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  const b2Body* b = lab.adapter->bodies[0];
  const double inertia = b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
  const double reach = side / std::sqrt(2.0), area = side * side, h = lab.adapter->fixedTimeStep;
  const float viscosity = float(inertia / (0.5 * reach * reach * area * h));
  s.fieldRegions[0].liquid->viscosity = viscosity;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  step(lab, 1);  // 8 sub-steps
  EXPECT_NEAR(lab.adapter->bodies[0]->GetAngularVelocity() / std::exp(-8.0), 1.0, 1e-3);
}

}  // namespace
}  // namespace lab
