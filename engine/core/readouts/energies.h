#pragma once
// The energies of a snapshot: per body (kinetic, and potential with its
// shares of elastic and interaction energy) and for the whole scene by kind.
#include <vector>

#include "core/world/adapter.h"
#include "core/world/snapshot.h"

namespace lab {

struct EnergySplit {
  double kinetic = 0;
  double gravitational = 0;
  double elastic = 0;
  double interaction = 0;

  double potential() const { return gravitational + elastic + interaction; }
  double total() const { return kinetic + potential(); }
};

struct SnapshotEnergies {
  EnergySplit scene;
  // By scene body index; 0 for bodies that are not dynamic or not built.
  std::vector<double> kinetic;
  std::vector<double> potential;
};

// The snapshot's bodies by scene body index (null where a body has none).
std::vector<const BodySnapshot*> bodies_by_index(const PhysicsSnapshot& snapshot, std::size_t bodyCount);

SnapshotEnergies snapshot_energies(const Box2DAdapter& adapter, const PhysicsSnapshot& snapshot);

}  // namespace lab
