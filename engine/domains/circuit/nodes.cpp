/*
 * Numbers the electrical nodes of a circuit by walking its parts once and looking up each
 * terminal's rounded position in a map. Terminals with equal keys get the same number, which is
 * how touching parts become connected.
 */
#include "domains/circuit/nodes.h"

#include <cmath>
#include <limits>
#include <map>

namespace lab {

std::int64_t millimetre_key(float coordinate) {
  // 2^62 is exact in a float and far inside the integer range.
  constexpr float kLimit = 4611686018427387904.0f;
  float mm = std::round(coordinate * 1000.0f);
  if (std::isnan(mm)) return std::numeric_limits<std::int64_t>::min();
  if (mm >= kLimit) return std::numeric_limits<std::int64_t>::max();
  // One above the minimum, so a very negative coordinate never shares the key of NaN.
  if (mm <= -kLimit) return std::numeric_limits<std::int64_t>::min() + 1;
  return static_cast<std::int64_t>(mm);
}

NodeKey node_key(Vector2 point) { return {millimetre_key(point.x), millimetre_key(point.y)}; }

CircuitNodes circuit_nodes(const std::vector<CircuitComponent>& parts) {
  CircuitNodes nodes;
  nodes.a.reserve(parts.size());
  nodes.b.reserve(parts.size());
  std::map<NodeKey, int> known;
  auto node = [&](Vector2 p) {
    // A known key leaves the map and the count alone and yields its old number, so the count is
    // both the total so far and the next free number.
    auto [it, added] = known.emplace(node_key(p), nodes.count);
    if (added) ++nodes.count;
    return it->second;
  };
  for (const CircuitComponent& part : parts) {
    nodes.a.push_back(node(part.a));
    nodes.b.push_back(node(part.b));
  }
  return nodes;
}

}  // namespace lab
