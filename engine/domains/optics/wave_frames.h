#pragma once
// The frame's "waves" member: one entry per wave object of the scene, in
// scene order, with the object's "origin" and, for a photocell, its
// electrons in flight and current. Strings, tanks and Doppler setups have
// no runtime here, so their entries carry the origin alone.
#include <string>
#include <vector>

#include "core/json/parse.h"

namespace lab {

// At world time `time` (seconds).
std::string wave_frames_json(const std::vector<Json>& waves, double time);

}  // namespace lab
