#pragma once
// Building the world runtime of a scene: unit scale, sub-step, the Box2D
// world, bodies, joints, then the set-up checks.
#include <memory>
#include <optional>
#include <string>

#include "core/world/adapter.h"

namespace lab {

struct BuiltWorld {
  std::unique_ptr<Box2DAdapter> adapter;  // always present
  // Why the build stopped; the adapter keeps what was built before.
  std::optional<std::string> error;
};

BuiltWorld build_world(const SceneModel& scene);

}  // namespace lab
