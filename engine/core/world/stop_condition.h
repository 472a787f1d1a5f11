#pragma once
// The scene's stop condition, looked at after every sub-step: a stop is
// requested when it becomes true, once until it has been false again. The
// scene's maximum duration ends the run the same way, once, when the time
// first reaches it.
#include "core/world/adapter.h"

namespace lab {

// Parses the scene's "stopCondition" once, when the world is built; a text
// that does not read leaves the scene without one.
void compile_stop_condition(Box2DAdapter& adapter);

// After a sub-step: true when the condition holds now and did not at the
// sub-step before (a number holds when it is finite and not zero), or when
// this sub-step brought the time to the maximum duration.
bool stop_condition_fired(Box2DAdapter& adapter);

}  // namespace lab
