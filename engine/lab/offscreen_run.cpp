/*
 * Builds a separate world and recording from a scene and steps them to a tick count or a stop,
 * without touching a Lab. offscreen_ticks refuses a duration that is too long, while
 * covering_ticks cuts it to the cap. The state at time 0 is recorded before the first tick, so n
 * ticks hand n + 1 snapshots to the recording.
 */
#include "lab/offscreen_run.h"

#include <cmath>

#include "core/support/limits.h"
#include "core/support/translate.h"
#include "core/world/build_world.h"
#include "core/world/snapshot.h"
#include "core/world/stepping.h"
#include "lab/liquid_run.h"

namespace lab {

namespace {

// The allowance keeps a duration of whole ticks from asking for one more.
double ticks_for(const SceneModel& scene, double seconds) {
  // With a time scale of 1, 0.5 s makes 60 ticks; a product of 60.0000001 would round up to 61
  // without the allowance.
  return std::ceil(seconds / scale_of(scene).time * 120 - 1e-6);
}

}  // namespace

int covering_ticks(const SceneModel& scene, double seconds) {
  const double ticks = ticks_for(scene, seconds);
  if (!(ticks > 0)) return 0;
  // Compared as doubles before the cast, because converting a value outside the range of int is
  // undefined.
  return ticks >= double(limits::kMaxOffscreenTicks) ? limits::kMaxOffscreenTicks : static_cast<int>(ticks);
}

Result<int> offscreen_ticks(const SceneModel& scene, double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    return Error{tr("The duration of a run must be a number of seconds, zero or more.")};
  }
  // Tests the uncapped count, since covering_ticks would shorten the run without a word.
  if (ticks_for(scene, seconds) > double(limits::kMaxOffscreenTicks)) {
    return Error{tr("A run off screen lasts at most 600 s of simulated time: give a shorter duration.")};
  }
  return covering_ticks(scene, seconds);
}

Result<OffscreenRun> run_offscreen(const SceneModel& scene, int ticks, bool untilStop, const OffscreenFrame& onFrame) {
  BuiltWorld built = build_world(scene);
  if (built.error) return Error{*built.error};
  if (!built.adapter->world) return Error{tr("The scene could not be run.")};
  attach_liquid(*built.adapter);
  OffscreenRun run;
  run.adapter = std::move(built.adapter);
  Box2DAdapter& a = *run.adapter;
  RecordingCapacity capacity = recording_capacity(a.currentScene);
  capacity.history = 0;  // nobody reviews this run
  reset_recording(run.recording, a.currentScene, capacity);
  PhysicsSnapshot snapshot = take_snapshot(a);
  record_snapshot(run.recording, a, snapshot);
  if (onFrame) onFrame(a);
  const int count = std::min(ticks, limits::kMaxOffscreenTicks);
  for (int i = 0; i < count; ++i) {
    run_tick(a, 1);
    if (a.runError) return Error{*a.runError};
    retake_snapshot(a, snapshot);
    record_snapshot(run.recording, a, snapshot);
    if (onFrame) onFrame(a);
    // The request stands left of && so that it is taken on every tick, even when the run ignores
    // stops.
    if (take_stop_request(a) && untilStop) {
      run.stopped = true;
      break;
    }
  }
  run.endTime = a.physicsTime;
  return run;
}

}  // namespace lab
