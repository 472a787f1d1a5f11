/*
 * Chooses between the live snapshot and the recorded history by whether a review time is set.
 * review sets or clears that time, then calls follow_review so that the review waves match it. The
 * pointer from shown_snapshot is borrowed from the lab.
 */
#include "lab/readouts/shown_state.h"

#include "core/readouts/time_lookup.h"
#include "lab/shown_waves.h"

namespace lab {

const PhysicsSnapshot* shown_snapshot(const Lab& lab) {
  const PhysicsSnapshot* live = lab.snapshot ? &*lab.snapshot : nullptr;
  if (!lab.recording.reviewTime) return live;
  const SharedSnapshot* recorded = last_at_or_before(lab.recording.history, *lab.recording.reviewTime,
                                                     [](const SharedSnapshot& s) { return s->physicsTime; });
  return recorded ? recorded->get() : live;
}

double shown_time(const Lab& lab) {
  if (lab.recording.reviewTime) return *lab.recording.reviewTime;
  return lab.snapshot ? lab.snapshot->physicsTime : 0;
}

EnergySplit scene_energies(const Lab& lab, const PhysicsSnapshot& s) {
  // The recording already worked out the energies of the latest snapshot.
  if (lab.snapshot && &s == &*lab.snapshot && lab.recording.energiesTime && *lab.recording.energiesTime == s.physicsTime) {
    return lab.recording.energies;
  }
  return snapshot_energies(*lab.adapter, s).scene;
}

EnergySplit live_energies(const Lab& lab) { return scene_energies(lab, *lab.snapshot); }

void review(Lab& lab, double t) {
  if (t >= 0) {
    lab.recording.reviewTime = t;
  } else {
    lab.recording.reviewTime.reset();
  }
  follow_review(lab);
}

}  // namespace lab
