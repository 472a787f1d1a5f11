#pragma once
// Forces a body carries itself: its driving force, its formula force, the
// scene's point forces on it, its air drag; and the joints' motor formulas.
#include "core/forces/force_runtime.h"

namespace lab {

// The driving force of body `i` now (scene units), zero without one.
b2Vec2 driving_force(const Box2DAdapter& a, std::size_t i);

// Evaluates every formula force of the sub-step into the readout caches and
// adds them, the driving forces and the applied forces to `knownForce`, so
// that drag and fields can estimate the mid-step velocity.
void gather_known_forces(Box2DAdapter& a, ForceRuntime& f);

void apply_air_drag(Box2DAdapter& a, ForceRuntime& f);
void apply_driving_forces(Box2DAdapter& a, ForceRuntime& f);
// Formula forces, point forces (evaluated by gather_known_forces) and motor formulas.
void apply_formula_forces(Box2DAdapter& a, ForceRuntime& f);

}  // namespace lab
