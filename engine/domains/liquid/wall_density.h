#pragma once
// The density that moving bodies add to the liquid particles beside them,
// from the ghost table, and the push they give back: a body's surface
// counts as a wall of virtual particles, so that liquid rests against it at
// the spacing it keeps inside. Materials that are not liquids hand that
// push to the body as an impulse.
#include <cstddef>

#include "domains/liquid/geometry.h"

namespace lab::liquid {

struct ParticleLiquid;

struct WallDensity {
  double density = 0, nearDensity = 0;
};

// Lists the moving obstacles of this step in liquid.moving and bounds their
// reach; before the first gather_walls of a step.
void find_moving_walls(ParticleLiquid& liquid);

// What the walls within reach of particle i add to its densities; they are
// kept in liquid.walls for push_from_walls.
WallDensity gather_walls(ParticleLiquid& liquid, std::size_t i);

// The displacement of particle i away from the kept walls under its pressures.
Vec push_from_walls(ParticleLiquid& liquid, std::size_t i, double pressure, double nearPressure);

}  // namespace lab::liquid
