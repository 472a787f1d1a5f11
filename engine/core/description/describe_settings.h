#pragma once
// The "world" and "view" members of the scene description: the world and
// view settings as the page needs them, flattened.
#include <string>

#include "core/scene/model.h"
#include "core/world/units.h"

namespace lab {

std::string describe_world(const WorldSettings& world, const Scale& scale);
std::string describe_view(const SceneModel& scene, const Scale& scale);

}  // namespace lab
