#pragma once
// What the readouts show: the live snapshot, or in review the recorded one
// at the review time; and the scene energies of a snapshot.
#include "lab/lab.h"
#include "core/readouts/energies.h"

namespace lab {

// In review, the last recorded snapshot at or before the review time (the
// live one when none is); otherwise the live snapshot; null without one.
const PhysicsSnapshot* shown_snapshot(const Lab& lab);

// The review time in review, else the live snapshot's time, 0 without one.
double shown_time(const Lab& lab);

// The scene energies of a snapshot of the current world.
EnergySplit scene_energies(const Lab& lab, const PhysicsSnapshot& snapshot);

// The scene energies of the live snapshot (needs one and a world runtime).
EnergySplit live_energies(const Lab& lab);

// Starts or moves the review at t >= 0; a negative (or NaN) time returns to live.
void review(Lab& lab, double t);

}  // namespace lab
