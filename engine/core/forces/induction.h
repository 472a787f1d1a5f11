#pragma once
// Induction in conductors moving through magnetic regions: a rod's motional
// emf, a loop's emf from the change of its flux; the current through the
// conductor's resistance brakes the motion.
#include "core/forces/force_runtime.h"

namespace lab {

// The induction of body `i` at its present pose and velocity (scene units);
// all zero without a conductor, a resistance or a magnetic region.
InductionState induction_of(const Box2DAdapter& a, std::size_t i);

// Each sub-step: the braking force and torque, the readout and the Joule heat.
void apply_induction(Box2DAdapter& a, ForceRuntime& f);

}  // namespace lab
