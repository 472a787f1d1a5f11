#pragma once
// The liquid members of the description's "lab" part, for a scene with
// liquids: the liquids as the document has them, the spacing and name of
// the resolution, and the drawing records of the four materials.
#include "core/json/writer.h"
#include "core/scene/model.h"

namespace lab {

void add_liquid_description(const SceneModel& scene, JsonObject& lab);

}  // namespace lab
