#pragma once
// Runs of a copy of the scene apart from the page's: checks, sweeps and
// expected values build their own world and recording, step it in ticks of
// 1/120 of the scene's time unit and leave the lab's run as it was.
#include <functional>
#include <memory>

#include "core/readouts/recording.h"
#include "core/support/result.h"
#include "core/world/adapter.h"

namespace lab {

struct OffscreenRun {
  std::unique_ptr<Box2DAdapter> adapter;  // the copy's world as the run left it
  Recording recording;                    // its traces and first contacts; no review history
  bool stopped = false;                   // ended early at the stop condition or "maxDuration"
  double endTime = 0;                     // scene time units
};

// The whole ticks that cover `seconds` (finite, not negative) of simulated
// time, at most limits::kMaxOffscreenTicks.
int covering_ticks(const SceneModel& scene, double seconds);

// The ticks of a run of `seconds` of simulated time, rounded up to whole
// ticks. Refused when not finite, negative, or past limits::kMaxOffscreenTicks
// (600 time units: 600 s without a unit scale).
Result<int> offscreen_ticks(const SceneModel& scene, double seconds);

// Called with the copy's world at time 0 and after every tick.
using OffscreenFrame = std::function<void(const Box2DAdapter&)>;

// Runs a copy of the SI scene for `ticks` ticks (at most the cap), ending
// early at its stop condition when `untilStop`. Fails with the world's own
// message when the copy cannot be built, or when its world stops on a world
// error (a body whose motion leaves the float range).
Result<OffscreenRun> run_offscreen(const SceneModel& scene, int ticks, bool untilStop,
                                   const OffscreenFrame& onFrame = {});

}  // namespace lab
