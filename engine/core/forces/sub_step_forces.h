#pragma once
// The engine's forces and corrections in the order of a sub-step.
#include "core/world/adapter.h"

namespace lab {

// Before the world step: accurate free flight, springs, torsion springs, air
// drag, fluids, fields and charges, gravitation, induction, driving, formula
// forces and motors, the hand, pass-through resistance, then the pushes from
// the page.
void apply_forces_before_step(Box2DAdapter& a);

// After the world step: accurate free flight put in place, the end of
// pushes, energy bookkeeping, then the break, remove and freeze conditions,
// then the impact records.
void correct_forces_after_step(Box2DAdapter& a);

// After the stop condition: the consequences of impacts.
void settle_forces_after_step(Box2DAdapter& a);

}  // namespace lab
