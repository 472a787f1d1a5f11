#pragma once
// One step of the particle liquid, of its own fixed length dt: taps pour,
// gravity and viscosity change the velocities, positions are predicted,
// then corrected by the springs, the double-density relaxation and the
// bodies; grains settle, liquid seeps through sand, bodies get their
// buoyancy, velocities follow from the corrected positions and particles
// that left the cull box go.
namespace lab::liquid {

struct ParticleLiquid;

void step_liquid(ParticleLiquid& liquid);

}  // namespace lab::liquid
