#pragma once
// Consequences of impacts: a "stick" body is welded to the first body it
// touches; a "passThrough" body (built as a sensor) is slowed by its
// resistance force while it is inside another body. And the impact records:
// when and how fast a body met another.
#include "core/forces/force_runtime.h"

namespace lab {

// Before the world step: the resistance on pass-through bodies.
void apply_pass_through_resistance(Box2DAdapter& a, ForceRuntime& f);

// After the world step: an impact record for both bodies of every contact
// that began in the step while they approached each other.
void record_impacts(Box2DAdapter& a, ForceRuntime& f);

// After the world step: new welds for stick bodies that touched something.
void stick_on_impact(Box2DAdapter& a, ForceRuntime& f);

}  // namespace lab
