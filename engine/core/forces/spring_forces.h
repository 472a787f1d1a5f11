#pragma once
// Engine springs, dampers, separators and torsion springs.
#include "core/forces/force_runtime.h"

namespace lab {

void apply_engine_springs(Box2DAdapter& a, ForceRuntime& f);
void apply_torsion_springs(Box2DAdapter& a, ForceRuntime& f);

// Sets the spring's tension and pull to what it would do now, from the
// bodies' present velocities: the readouts before the first sub-step.
void note_engine_spring(EngineSpring& s);

// Keeps this sub-step's velocities for the next one's extrapolation.
void keep_spring_history(const Box2DAdapter& a, ForceRuntime& f);

}  // namespace lab
