#pragma once
// The frame's "waves" member: one entry per wave object in scene order,
// each with its "origin" [x, y]; a string's 301 displacements ("string"); a
// Doppler set-up's "source", "fronts" [x, y, radius] and "heard" (per
// listener, null before it hears anything), all in world coordinates; a
// photocell's "electrons" and "current".
#include <string>
#include <vector>

#include "core/scene/wave_object.h"
#include "domains/waves/runtime.h"

namespace lab {

// At world time `time` (seconds), strings as `runtime` has them.
std::string wave_frames_json(const std::vector<WaveObject>& objects, const waves::WaveRuntime& runtime, double time);

}  // namespace lab
