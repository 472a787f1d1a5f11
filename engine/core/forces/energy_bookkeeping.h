#pragma once
// Energy bookkeeping of a conservative world: after each world step, the
// small drift the solver adds or takes away is given back by scaling the
// motion inside each group of connected bodies.
#include "core/forces/force_runtime.h"

namespace lab {

// The mechanical energy of the world (scene units): kinetic, gravitational
// and the energy stored in springs, separators and torsion springs.
double mechanical_energy(const Box2DAdapter& a);

void keep_energy(Box2DAdapter& a, ForceRuntime& f);

}  // namespace lab
