/*
 * Finds scene items by id with a linear search and tells whether a body is in a snapshot.
 * find_target returns a list and an index into it, which holds only while that list is not
 * reordered or shortened.
 */
#include "domains/instruments/instrument_moment.h"

namespace lab {

namespace {

template <typename T>
std::optional<std::size_t> index_of(const std::vector<T>& items, const UniqueID& id) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].id == id) return i;
  }
  return std::nullopt;
}

}  // namespace

SceneTarget find_target(const SceneModel& scene, const std::optional<UniqueID>& id) {
  using Kind = SceneTarget::Kind;
  if (!id) return {};
  // The first list that holds the id wins. An id found in none gives the same empty target as no
  // id.
  if (auto i = index_of(scene.bodies, *id)) return {Kind::body, *i};
  if (auto i = index_of(scene.points, *id)) return {Kind::point, *i};
  if (auto i = index_of(scene.joints, *id)) return {Kind::joint, *i};
  if (auto i = index_of(scene.variables, *id)) return {Kind::variable, *i};
  return {};
}

bool in_snapshot(const PhysicsSnapshot& snapshot, std::size_t body) {
  for (const BodySnapshot& b : snapshot.bodies) {
    if (b.index == int(body)) return true;
  }
  return false;
}

}  // namespace lab
