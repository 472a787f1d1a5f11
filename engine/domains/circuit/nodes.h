#pragma once
// Circuit nodes from terminal positions: terminals that round to the same
// millimetre are one node.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/scene/model.h"

namespace lab {

// One coordinate in millimetres: multiplied by 1000 in single precision and
// rounded half away from zero. Values past ±2^62 (or infinite after the
// scaling) saturate, and NaN has a key of its own, so no position reaches an
// unchecked float-to-integer conversion.
std::int64_t millimetre_key(float coordinate);

using NodeKey = std::pair<std::int64_t, std::int64_t>;
NodeKey node_key(Vector2 point);

// Node numbers of every part's terminals, numbered 0, 1, 2, … in order of
// first appearance (terminal a, then b, part by part).
struct CircuitNodes {
  std::vector<int> a;
  std::vector<int> b;
  int count = 0;
};

CircuitNodes circuit_nodes(const std::vector<CircuitComponent>& parts);

}  // namespace lab
