#pragma once
// What the lab records while the world runs: one sample per body and body
// point after every tick, the snapshots for review, first contacts, and the
// review time and start energy of the readouts.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/readouts/energies.h"
#include "core/readouts/trace.h"
#include "core/support/even_thinning.h"
#include "core/world/adapter.h"
#include "core/world/snapshot.h"

namespace lab {

// How much a recording keeps before it thins: samples per trace (and
// scene samples), snapshots in the history (0: none, for runs off screen,
// which nobody reviews).
struct RecordingCapacity {
  std::size_t trace = 0;
  std::size_t history = 0;
};

// What the recording keeps for a scene: the shares of the budgets in
// limits.h.
RecordingCapacity recording_capacity(const SceneModel& scene);

struct Recording {
  std::vector<Trace> bodyTraces;   // by scene body index
  std::vector<Trace> pointTraces;  // by index in the scene's points
  // The scene-wide values at each recorded time, thinned as a trace.
  std::vector<SceneSample> sceneSamples;
  EvenThinning sceneThinning;
  SceneSample latestScene;  // of the latest recording, kept or not
  // Snapshots in time order, thinned evenly past their capacity. The
  // history holds the lab's snapshots themselves, not copies.
  std::vector<SharedSnapshot> history;
  EvenThinning historyThinning;
  bool keepsHistory = true;
  // Entries dropped from the history that nothing else held, whose storage
  // new snapshots take over, and the number of bodies and joints of the
  // scene they were taken for.
  std::vector<std::shared_ptr<PhysicsSnapshot>> spareSnapshots;
  std::size_t spareEntries = 0;
  std::vector<std::optional<double>> firstContacts;       // by scene body index
  std::optional<double> reviewTime;                       // none: live
  std::optional<double> startEnergy;
  std::int64_t recordedFrames = 0;
  // The scene energies of the last recorded snapshot, by its time.
  std::optional<double> energiesTime;
  EnergySplit energies;
  // Derived from the scene when the recording is reset.
  std::vector<std::vector<int>> springsOf;  // by scene body index
};

// Empties everything for a newly applied scene; capacities from
// recording_capacity unless given.
void reset_recording(Recording& recording, const SceneModel& scene, std::optional<RecordingCapacity> capacity = {});

// The scene-wide values at time t: those of the last of a recording's scene
// samples at or before it (the first when none is).
const SceneSample& scene_sample_at(const std::vector<SceneSample>& samples, double t);

// The latest sample taken of a trace of `recording`, as the quantities read
// it; the trace must have one.
inline SampleView latest_view(const Recording& recording, const Trace& trace) {
  return {*trace.latest(), trace.latest_extras(), recording.latestScene};
}

// One sample of a trace with its parts and the scene values at its time,
// held by value for reading as a SampleView.
struct HeldSample {
  BodyTraceSample sample;
  SampleExtras extras;
  SceneSample scene;
  SampleView view() const { return {sample, extras, scene}; }
};

// The sample of a trace shown at time t: the latest taken when it is at or
// before t (the thinning may not have kept it), else the last kept at or
// before t; none before the first.
std::optional<HeldSample> sample_at(const Recording& recording, const Trace& trace, double t);

// Records the samples of a new snapshot.
void record_snapshot(Recording& recording, const Box2DAdapter& adapter, const PhysicsSnapshot& snapshot);
// The same, and keeps the snapshot in the history when the thinning takes it.
void record_snapshot(Recording& recording, const Box2DAdapter& adapter, const SharedSnapshot& snapshot);

// An object to take the next snapshot into that nobody else holds: `live`
// itself when only the caller holds it, else a spare of the history, else a
// new one.
std::shared_ptr<PhysicsSnapshot> writable_snapshot(Recording& recording, const SharedSnapshot& live);

}  // namespace lab
