#pragma once
// The guard around each sub-step: a world whose bodies leave the float range
// (an impulse or a torque that overflows turns everything it touches into
// NaN) stops with a world error that names the body, back at the state it
// had before that sub-step, so that nothing non-finite reaches a snapshot.
#include "core/world/adapter.h"

namespace lab {

// Keeps every body's state as it is before the sub-step.
void keep_state_before_step(Box2DAdapter& adapter);

// After the sub-step: true when every body's state is finite. Otherwise the
// bodies go back to the state kept before the step, the clock with them, and
// `adapter.runError` says which body failed; the world does not step again.
bool state_stays_finite(Box2DAdapter& adapter);

}  // namespace lab
