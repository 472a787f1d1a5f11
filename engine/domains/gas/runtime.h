#pragma once
// The gas containers of the running scene: one state and one sample trace
// per container id, advanced with the world clock after every world step
// (and at time 0 when a scene is applied or reset).
#include <map>
#include <optional>
#include <vector>

#include "core/scene/gas_container.h"
#include "domains/gas/frame.h"
#include "domains/gas/quantities.h"
#include "domains/gas/readings.h"
#include "domains/gas/state.h"
#include "domains/gas/step.h"

namespace lab::gas {

// At most this many gas steps per advance; past it the gas clock jumps to
// the target and the remaining time is skipped.
inline constexpr int kMaxStepsPerAdvance = 4000;

// A trace that reaches kTraceLimit samples drops its oldest down to kTraceKeep.
inline constexpr std::size_t kTraceLimit = 60001;
inline constexpr std::size_t kTraceKeep = 50000;

// Brings one state to world time `worldTime` (seconds), setting it up afresh
// when it is missing, set up from other values, or ahead of the target.
// `c` must pass gas_container_problem.
void advance_gas(std::optional<GasState>& state, const GasContainer& c, double worldTime, CollisionGrid& grid);

class GasRuntime {
 public:
  // Advances every container to `worldTime` and records one sample each when
  // the time moved on; forgets containers no longer in `containers`. A
  // container that cannot be simulated (see gas_container_problem) keeps no
  // state.
  void advance(const std::vector<GasContainer>& containers, double worldTime);

  // Forgets every state and trace (a new scene).
  void clear() { entries_.clear(); }

  const GasState* state(const UniqueID& id) const;
  // The samples recorded for a container, oldest first (empty when none).
  const std::vector<GasSample>& trace(const UniqueID& id) const;

  // One frame entry per container, in scene order.
  std::vector<GasFrame> frames(const std::vector<GasContainer>& containers) const;
  // The same at a recorded world time t: lid, temperature, pressure and
  // volume from each container's last sample at or before t. Molecules are
  // not recorded, so they are drawn where they are now.
  std::vector<GasFrame> frames_at(const std::vector<GasContainer>& containers, double t) const;

  // The series buffer of container `index`: its sample count, then (x, y)
  // for each sample from `from` (clamped to 0…count). A quantity number
  // outside 0…7 reads the sample time. An index out of range gives {0}.
  std::vector<double> series(const std::vector<GasContainer>& containers, int index, int xQuantity, int yQuantity,
                             int from) const;

  // The readings of container `index`, or nothing when it is out of range or
  // has no state.
  std::optional<GasReadings> readings(const std::vector<GasContainer>& containers, int index) const;

 private:
  struct Entry {
    std::optional<GasState> state;
    std::vector<GasSample> trace;
  };
  const Entry* entry(const UniqueID& id) const;

  std::map<UniqueID, Entry> entries_;
  CollisionGrid grid_;
};

}  // namespace lab::gas
