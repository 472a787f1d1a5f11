#pragma once
// The hand tool: a 5 Hz spring-damper from a point of the body to a target.
#include <cstddef>

#include "core/forces/force_runtime.h"

namespace lab {

// Grabs a dynamic body at `localPoint` (body coordinates, m) towards
// `target` (world, m) with at most `maxForce` (N), or moves the target of
// the current grab; any other body index releases the hand. True when grabbing.
bool hand(Box2DAdapter& a, long long body, b2Vec2 localPointSI, b2Vec2 targetSI, float maxForceSI);

// Each sub-step: the pull on the grabbed body, recorded as the hand reading.
void apply_hand(Box2DAdapter& a, ForceRuntime& f);

}  // namespace lab
