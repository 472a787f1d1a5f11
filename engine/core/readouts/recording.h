#pragma once
// What the lab records while the world runs: one sample per body and body
// point after every tick, the snapshots for review, first contacts, and the
// review time and start energy of the readouts.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/readouts/energies.h"
#include "core/readouts/trace_sample.h"
#include "core/world/adapter.h"
#include "core/world/snapshot.h"

namespace lab {

struct Recording {
  std::vector<std::vector<BodyTraceSample>> bodyTraces;   // by scene body index
  std::vector<std::vector<BodyTraceSample>> pointTraces;  // by index in the scene's points
  std::vector<PhysicsSnapshot> history;                   // in time order
  // Entries dropped from the history, whose storage new entries take over,
  // and the number of bodies and joints of the scene they were recorded for.
  std::vector<PhysicsSnapshot> spareSnapshots;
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
  std::size_t traceCapacity = 0;            // samples per trace
  std::size_t historyCapacity = 0;          // snapshots; set to 0 after a reset, none (runs off screen)
};

// Empties everything for a newly applied scene.
void reset_recording(Recording& recording, const SceneModel& scene);

// Records the samples and the history entry of a new snapshot.
void record_snapshot(Recording& recording, const Box2DAdapter& adapter, const PhysicsSnapshot& snapshot);

}  // namespace lab
