#pragma once
// Pushes and impulses from the page, given in SI and kept in scene units.
#include <cstddef>

#include "core/forces/force_runtime.h"

namespace lab {

// Sets the body's applied force (N) for `duration` seconds; (0, 0) switches
// it off, a duration ≤ 0 (or none at all) keeps it on until switched off.
// False for a body that is not built.
bool apply_force(Box2DAdapter& a, std::size_t body, b2Vec2 forceSI, double durationSI);

// Gives the body an impulse (N·s) at its centre of mass.
bool apply_impulse(Box2DAdapter& a, std::size_t body, b2Vec2 impulseSI);

// Each sub-step before the world step: the stored forces, counted down.
void apply_pushes(Box2DAdapter& a, ForceRuntime& f);

// After the world step: the closing half-step correction of forces that ended.
void finish_pushes(Box2DAdapter& a, ForceRuntime& f);

// The sum of the body's stored applied forces (scene units).
b2Vec2 applied_force_on(const ForceRuntime& f, std::size_t body);

}  // namespace lab
