#pragma once
// Electric and magnetic regions, Coulomb forces between charges, universal
// gravitation and the forces between current-carrying wires.
#include "core/forces/force_runtime.h"

namespace lab {

// The magnetic field of a region (scene units): its own "magneticField",
// or μ0·turns·current/length for a coil of positive length.
double region_field(const Box2DAdapter& a, const FieldRegion& region);

// Whether a world point lies in the region (rectangle in its own axes, or circle).
bool region_contains(const FieldRegion& region, b2Vec2 p);

// The body's mass for gravitation: density × area for bodies the solver
// gives no mass (static, kinematic) too.
float gravitating_mass(const b2Body* b);

void apply_field_forces(Box2DAdapter& a, ForceRuntime& f);

}  // namespace lab
