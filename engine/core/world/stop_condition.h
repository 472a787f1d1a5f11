#pragma once
// The scene's stop condition, looked at after every sub-step: a stop is
// requested when it becomes true, once until it has been false again.
#include "core/world/adapter.h"

namespace lab {

bool stop_condition_fired(Box2DAdapter& adapter);

}  // namespace lab
