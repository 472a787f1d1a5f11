#pragma once
// Double-density relaxation: each particle in turn takes its density and
// near density from its neighbours (and from moving bodies beside it),
// turns them into a pressure and a near pressure, and pushes its
// neighbours and itself apart (or, for a cohesive material, slightly
// together) at once, Gauss–Seidel style. The sweep runs the other way
// round every other step, so that no direction is favoured.
namespace lab::liquid {

struct ParticleLiquid;

void relax_density(ParticleLiquid& liquid, bool backwards);

}  // namespace lab::liquid
