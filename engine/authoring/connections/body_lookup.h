#pragma once
// Finding bodies by identity: connections name their bodies by UniqueID.
#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/scene/model.h"

namespace lab {

// A walk through the body list, for one or two lookups.
inline std::optional<std::size_t> body_index(const SceneModel& scene, const UniqueID& id) {
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    if (scene.bodies[i].id == id) return i;
  }
  return std::nullopt;
}

// A table of the scene's bodies by identity, for walks that look up many
// (a chain, link by link). It refers to the scene's own identities.
class BodyLookup {
 public:
  explicit BodyLookup(const SceneModel& scene) {
    indices_.reserve(scene.bodies.size());
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) indices_.emplace(scene.bodies[i].id, i);
  }

  std::optional<std::size_t> find(std::string_view id) const {
    const auto it = indices_.find(id);
    if (it == indices_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::unordered_map<std::string_view, std::size_t> indices_;
};

}  // namespace lab
