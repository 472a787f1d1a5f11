#pragma once
// The scene description: the drawing-ready JSON answer of every call that
// applies a scene. Bodies and joints are referred to by index, colours are
// ready to draw, body angles are in degrees, derived values worked out.
#include <string>

#include "core/scene/model.h"
#include "core/world/units.h"

namespace lab {

// `scene` as built (in scene units); `scale` tells the page the units.
std::string describe_scene(const SceneModel& scene, const Scale& scale);

}  // namespace lab
