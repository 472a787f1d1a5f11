#pragma once
// Creating the Box2D bodies of a scene, in scene order.
#include "core/world/adapter.h"
#include "core/world/world_error.h"

namespace lab {

// Stops at the first body that cannot be built; the bodies before it stay.
BuildStep create_bodies(Box2DAdapter& adapter);

}  // namespace lab
