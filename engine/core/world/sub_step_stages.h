#pragma once
// The places in a sub-step where the engine's own forces and corrections go,
// around the Box2D step. The forces the engine adds on top of the solver
// (engine springs, torsion springs, drag, fluids, fields and charges,
// driving, formula and point forces, the hand, the particle liquid, pushes
// from the page) and the post-step work (slot and rod corrections, energy
// bookkeeping, break/remove/freeze conditions, impacts, actuators, readout
// caches) live in core/forces; the particle liquid in its own module, run
// through the adapter's sub-step hook.
#include "core/world/adapter.h"

namespace lab {

// Before the world step: every force and torque the engine applies, then
// the sub-step hook.
void apply_engine_forces(Box2DAdapter& adapter);

// After the world step and the clock: corrections, then the conditions and
// impact records (before the stop condition is looked at).
void correct_after_step(Box2DAdapter& adapter);

// After the stop condition: consequences of impacts, actuators and the
// readout caches.
void settle_after_step(Box2DAdapter& adapter);

}  // namespace lab
