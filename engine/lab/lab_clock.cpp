/*
 * Drives the world tick by tick and reads its state back. For each tick, step runs the world and
 * takes the snapshot before recording anything, since the recorders work from lab.snapshot. The
 * circuit, gas and wave runtimes advance just once per call, after the loop.
 */
#include "lab/lab_clock.h"

#include "lab/instruments.h"
#include "lab/readouts/shown_state.h"
#include "lab/sound_cues.h"
#include "core/world/setup_issues_json.h"
#include "core/world/state_vector.h"
#include "core/world/stepping.h"

namespace lab {

bool step(Lab& lab, int ticks) {
  Box2DAdapter* a = lab.adapter.get();
  if (!a || !a->world || ticks <= 0) return false;
  if (a->runError) return true;
  bool stopped = false;
  for (int i = 0; i < ticks && !stopped; ++i) {
    run_tick(*a, lab.framesPerTick);
    // The tick that failed is not recorded: the snapshot and the traces keep
    // the last tick whose state was finite.
    if (a->runError) {
      stopped = true;
      break;
    }
    take_live_snapshot(lab);
    // Read before record_snapshot, because record_liquid_frame chooses the frames to keep by the
    // count as it stood before this tick.
    const std::int64_t before = lab.recording.recordedFrames;
    record_snapshot(lab.recording, *a, lab.snapshot);
    record_liquid_frame(lab, before);
    record_instruments(lab);
    queue_impact_clicks(lab);
    stopped = take_stop_request(*a);
    // The first stop sets the time; a later call that stops again leaves it as it is.
    if (stopped && !lab.stopTime) lab.stopTime = lab.snapshot->physicsTime;
  }
  // After a failed tick this goes to the time of the last recorded snapshot, not to that of the
  // failed world.
  advance_lab_objects(lab);
  return stopped;
}

// The caller must make sure that lab.adapter exists, as step does.
void take_live_snapshot(Lab& lab) {
  std::shared_ptr<PhysicsSnapshot> next = writable_snapshot(lab.recording, lab.snapshot);
  retake_snapshot(*lab.adapter, *next);
  lab.snapshot = std::move(next);
}

const std::optional<std::string>& run_error(const Lab& lab) {
  // Static, because the function returns a reference that has to outlive the call.
  static const std::optional<std::string> none;
  return lab.adapter ? lab.adapter->runError : none;
}

void set_frame_divisor(Lab& lab, int divisor) { lab.framesPerTick = divisor == 4 ? 4 : 1; }

const std::vector<double>& fill_state(Lab& lab) {
  StateLayout layout{static_cast<int>(lab.scene.bodies.size()), static_cast<int>(lab.scene.joints.size()),
                     &lab.bodyIndex, &lab.jointIndex};
  fill_state_vector(lab.state, layout, lab.snapshot ? &*lab.snapshot : nullptr);
  if (lab.snapshot && lab.adapter) {
    // Entries 1 to 3 of the filled vector are overwritten with the live energies.
    const EnergySplit e = live_energies(lab);
    lab.state[1] = e.kinetic;
    lab.state[2] = e.potential();
    lab.state[3] = e.total();
  }
  return lab.state;
}

std::string setup_issues(const Lab& lab) {
  std::vector<SetupIssue> issues = lab.readingIssues;
  if (lab.adapter) issues.insert(issues.end(), lab.adapter->loadIssues.begin(), lab.adapter->loadIssues.end());
  return setup_issues_json(issues, lab.scene);
}

}  // namespace lab
