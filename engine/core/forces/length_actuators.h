#pragma once
// Length actuators: rods whose length the engine changes at a set speed.
#include "core/world/adapter.h"

namespace lab {

// After each sub-step: every actuator's rod gets the length L + speed·t,
// never shorter than the solver's slop; a shrinking actuator stops there.
void drive_length_actuators(Box2DAdapter& a);

}  // namespace lab
