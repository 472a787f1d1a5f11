#pragma once
// Double-density relaxation: each particle in turn takes its density and
// near density from its neighbours (and from moving bodies beside it),
// turns them into a pressure and a near pressure, and pushes its
// neighbours and itself apart (or, for a cohesive material, slightly
// together) at once, Gauss–Seidel style. The sweep runs the other way
// round every other step, so that no direction is favoured.
#include "domains/liquid/materials.h"

namespace lab::liquid {

struct ParticleLiquid;

// `materials` are those of the liquid's particles.
void relax_density(ParticleLiquid& liquid, const StepMaterials& materials, bool backwards);

}  // namespace lab::liquid
