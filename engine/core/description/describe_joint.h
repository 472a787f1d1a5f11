#pragma once
// One joint of the scene description.
#include <string>

#include "core/description/scene_refs.h"
#include "core/scene/model.h"

namespace lab {

std::string describe_joint(const SceneModel& scene, const SceneRefs& refs, std::size_t index);

}  // namespace lab
