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

}  // namespace
}  // namespace lab
