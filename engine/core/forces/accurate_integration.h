#pragma once
// Accurate free flight: a dynamic body that touches nothing, hangs on no
// joint and feels only gravity and its air drag (in a world without field,
// fluid regions or universal gravitation) is carried through the
// sub-step by an adaptive Dormand–Prince 5(4) integration instead of the
// solver's single step, which would lose energy to drag and to its own
// first-order error.
#include "core/forces/force_runtime.h"

namespace lab {

// Before the forces: the end state of each free-flying body.
void integrate_free_flight(Box2DAdapter& a, ForceRuntime& f);

// After the world step: those bodies are put where the integration ended,
// unless the step brought them into contact.
void place_free_flight(Box2DAdapter& a, ForceRuntime& f);

}  // namespace lab
