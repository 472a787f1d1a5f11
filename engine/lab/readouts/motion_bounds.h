#pragma once
// The extent of the dynamic bodies' motion: over the recording when the run
// has one, else over an off-screen run of a copy of the scene.
#include <string>

#include "lab/lab.h"

namespace lab {

// Ticks of the off-screen run for a duration in seconds: round(120·duration),
// clamped to 0 ... limits::kMaxOffscreenTicks (NaN and negative give 0).
int motion_bound_ticks(double duration);

// JSON [minX, minY, maxX, maxY] (32-bit floats), or "[]" when the scene has
// no dynamic body.
std::string motion_bounds_json(const Lab& lab, double duration);

}  // namespace lab
