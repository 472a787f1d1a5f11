#pragma once
// The sound cues of the lab: clicks queued from the impacts of each tick,
// handed out with the tone the page asks for by lab_sounds.
#include <string>

#include "lab/lab.h"

namespace lab {

// After each tick: queues a click for every new impact of the snapshot.
void queue_impact_clicks(Lab& lab);

// lab_sounds: {"clicks": [{"pitch", "volume"}], "tone"}. Takes every queued
// click (the reply carries the most recent 8); the tone is that of wave
// object `wave` for `target` 1 (its source) or 2 (its listener `listener`),
// none for target 0, another index, or an object without that tone.
std::string take_sounds_json(Lab& lab, int target, int wave, int listener);

}  // namespace lab
