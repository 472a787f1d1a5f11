#pragma once
// Sand: grains push apart only when closer than one spacing and hold by
// friction against slipping past each other; grains at rest among three or
// more others stay put; liquid and sand drag each other along, wet the
// grains they touch and slow down inside the sand (seepage).
#include <cstddef>
#include <cstdint>

namespace lab::liquid {

struct ParticleLiquid;

// Sand–liquid drag between particle i and its neighbour j, exactly one of
// them granular, at q = r/H: each takes up the other's velocity at a rate
// that never passes half the difference in one step; the grain gets wet.
void drag_sand_and_liquid(ParticleLiquid& liquid, std::size_t i, std::size_t j, double q);

// The contact of grain i with grain j at distance r < S along n̂ (from i to
// j): j is moved at once, i's share is added to `ax`, `ay`.
void push_grains(ParticleLiquid& liquid, std::size_t i, std::size_t j, double r, double nx, double ny,
                 double& ax, double& ay);

// Grains with at least three contacts that hardly moved go back to where
// the step started.
void rest_grains(ParticleLiquid& liquid);

// Liquid particles inside sand keep only part of this step's displacement.
void seep_through_sand(ParticleLiquid& liquid);

}  // namespace lab::liquid
