#pragma once
// The clock: ticks of 1/120 of a time unit (divided by the frame divisor),
// each run as whole sub-steps of the adapter's fixed length.
#include "core/world/adapter.h"

namespace lab {

// The tick length in scene time units for a frame divisor of 1 or 4.
double tick_length(int framesPerTick);

// Hands the world one tick and runs the whole sub-steps now due; stops early
// when the stop condition fires. Returns the number of sub-steps run.
int run_tick(Box2DAdapter& adapter, int framesPerTick);

// One sub-step, in the order of its stages; true when it requested a stop.
bool run_sub_step(Box2DAdapter& adapter);

// Whether a stop was requested since the last call; clears the request.
bool take_stop_request(Box2DAdapter& adapter);

}  // namespace lab
