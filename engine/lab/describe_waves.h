#pragma once
// The wave members of the description's "lab" part: "waves" (the objects as
// the document has them), "tanks" (per ripple tank id, its grid
// {"columns", "rows", "walls"}) and "marks" (per id of a string or tank
// whose marks are switched on, {"nodes", "antinodes"} or {"lines", "maxima"}).
#include "core/json/writer.h"
#include "core/scene/model.h"

namespace lab {

void add_wave_descriptions(const SceneModel& scene, JsonObject& lab);

}  // namespace lab
