#pragma once
// The particle liquid of the lab's run: the liquid of the current world
// (which the world owns and steps), the frame of the latest snapshot and
// the frames kept for review; lab_liquid and lab_liquid_tap.
#include <cstdint>
#include <vector>

#include "core/world/adapter.h"
#include "domains/liquid/coupling.h"
#include "domains/liquid/frame.h"
#include "domains/liquid/history.h"

namespace lab {

struct Lab;

struct LiquidRun {
  liquid::LiquidCoupling* coupling = nullptr;  // owned by lab.adapter; none without a liquid
  liquid::LiquidFrame frame;                   // of the latest snapshot
  bool hasFrame = false;
  liquid::LiquidHistory history;
};

// Gives a built world the particle liquid of its scene, when it has one,
// and returns it (the world owns it). Runs off screen use it too, so that
// they see the same physics as the page.
liquid::LiquidCoupling* attach_liquid(Box2DAdapter& adapter);

// After lab.adapter was rebuilt: its liquid when `built` (none for a world
// that failed part way), no frame and an empty history.
void restart_liquid(Lab& lab, bool built);

// After a snapshot was recorded: the snapshot's liquid frame, kept for
// review when the recordings before this one were a multiple of four.
void record_liquid_frame(Lab& lab, std::int64_t recordingsBefore);

// The lab_liquid buffer: n, the spacing, the number of liquids m, the state
// of each liquid's tap (0 closed, 1 open, 2 closed because the particle
// store is full), then n position pairs and n kinds. The frame is the live
// one, or in review the kept one at the review time. Empty without a
// liquid or a frame.
std::vector<double> liquid_numbers(const Lab& lab);

// lab_liquid_tap: opens or closes the running taps of the scene liquid at
// `index`, keeping what they have left to pour; the document is unchanged.
// False when `index` is not a tap of the scene.
bool switch_liquid_tap(Lab& lab, int index, bool on);

}  // namespace lab
