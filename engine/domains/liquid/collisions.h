#pragma once
// Particles against bodies: a particle closer than its radius to a body's
// surface is put back on it, loses its approach and part of its sliding
// (by the material's friction), and the change of its momentum goes to the
// body when the body is dynamic.
namespace lab::liquid {

struct ParticleLiquid;

void collide_with_bodies(ParticleLiquid& liquid);

}  // namespace lab::liquid
