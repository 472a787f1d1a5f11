#pragma once
// Engine springs, dampers, separators and torsion springs.
#include "core/forces/force_runtime.h"

namespace lab {

void apply_engine_springs(Box2DAdapter& a, ForceRuntime& f);
void apply_torsion_springs(Box2DAdapter& a, ForceRuntime& f);

// Keeps this sub-step's velocities for the next one's extrapolation.
void keep_spring_history(const Box2DAdapter& a, ForceRuntime& f);

}  // namespace lab
