#pragma once
// Fluid regions: buoyancy on the submerged part of a body, drag across the
// flow and turning drag.
#include <vector>

#include "core/forces/force_runtime.h"
#include "core/forces/polygon_clip.h"

namespace lab {

// What the fluids do to one body this sub-step (scene units).
struct FluidLoad {
  b2Vec2 buoyancy = b2Vec2_zero;
  // The drag is −dragRate·u; kept as a rate so that the stiff-drag limit
  // works on it before it becomes a float force.
  double dragRate = 0;
  double buoyancyTorque = 0;  // about the centre of mass
  double dragTorque = 0;
  double submergedArea = 0;
  b2Vec2 centerOfBuoyancy = b2Vec2_zero;
};

// The body's outline as convex pieces in world coordinates; circles become
// polygons of the same area.
void body_outline(const b2Body* b, std::vector<std::vector<Point2>>& pieces);

// The load of all fluid regions on the body (before the stiff-drag limit),
// with `u` its mid-step velocity.
FluidLoad fluid_load(const Box2DAdapter& a, const b2Body* b, b2Vec2 u);

void apply_fluid_forces(Box2DAdapter& a, ForceRuntime& f);

}  // namespace lab
