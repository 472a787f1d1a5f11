#pragma once
// Linear and quadratic viscosity impulses between approaching neighbours
// (and the sand–liquid drag), over the neighbour lists of the last step.
// Each impulse is held to half the approach speed, so that no coefficient
// can reverse or blow up a pair's motion.
#include "domains/liquid/materials.h"

namespace lab::liquid {

struct ParticleLiquid;

// Visits the particles last to first when `backwards`; `materials` are
// those of the liquid's particles.
void apply_viscosity(ParticleLiquid& liquid, const StepMaterials& materials, bool backwards);

}  // namespace lab::liquid
