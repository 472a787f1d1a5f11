#pragma once
// School physics: the scene runs as the textbook takes it. A body that
// nothing keeps turning is a material point: it does not turn, and it
// touches fixed bodies at one point. Round bodies and bodies on a pin, on a
// slot's axle (a wheel), in gears or welded keep turning. No body falls
// asleep, and a moving body rubs on a fixed one with that surface's own μk
// and μs (core/world/contact_model.h).
#include <vector>

#include "core/scene/model.h"

namespace lab {

bool school_physics(const SceneModel& scene);

// By body index: whether the body is a material point; none is without
// school physics, and only dynamic bodies are.
std::vector<bool> material_points(const SceneModel& scene);

}  // namespace lab
