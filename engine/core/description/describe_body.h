#pragma once
// One body of the scene description.
#include <string>

#include "core/description/scene_refs.h"
#include "core/scene/model.h"

namespace lab {

std::string describe_body(const SceneModel& scene, std::size_t index);

}  // namespace lab
