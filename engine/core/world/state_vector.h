#pragma once
// The per-frame state vector: time, the three scene energies, the body and
// joint counts, then six values per body and four per joint, NaN where a
// value is missing.
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/world/snapshot.h"

namespace lab {

struct StateLayout {
  int bodies = 0;  // B
  int joints = 0;  // J
  const std::unordered_map<UniqueID, int>* bodyIndex = nullptr;
  const std::unordered_map<UniqueID, int>* jointIndex = nullptr;
};

// Length 6 + 6·B + 4·J; `snapshot` null fills only the counts.
void fill_state_vector(std::vector<double>& out, const StateLayout& layout, const PhysicsSnapshot* snapshot);

}  // namespace lab
