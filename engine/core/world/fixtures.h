#pragma once
// The fixtures of one body, from its shape, its extra parts and its strip.
#include <box2d/box2d.h>

#include "core/scene/model.h"
#include "core/world/world_error.h"

namespace lab {

// `restitutionThreshold` is in scene units of velocity.
BuildStep add_fixtures(b2Body* body, const BodyModel& model, float restitutionThreshold);

}  // namespace lab
