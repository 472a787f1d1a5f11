#pragma once
// Creating what each scene joint becomes: a Box2D joint, an engine element,
// or both, in scene order; gears after the joints they couple.
#include "core/world/adapter.h"
#include "core/world/world_error.h"

namespace lab {

// Stops at the first joint that cannot be built; those before it stay.
BuildStep create_joints(Box2DAdapter& adapter);

// Whether a spring between these bodies is simulated by the engine rather
// than by a Box2D soft distance joint: the engine's explicit spring stays
// stable only while √(k·w)·h and c·w·h are below 0.5.
bool is_engine_spring(const b2Body* a, const b2Body* b, float stiffness, float damping, double subStep);

}  // namespace lab
