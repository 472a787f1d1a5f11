#pragma once
// The domain part ("lab") of the scene description: the circuit parts, the
// gas containers, the wave objects with their tank grids and marks, when
// the scene has an optics bench its elements with their trace among the
// bodies where they start, and when it has liquids the liquid members.
#include <string>

#include "core/scene/model.h"

namespace lab {

std::string describe_lab_objects(const SceneModel& scene);

}  // namespace lab
