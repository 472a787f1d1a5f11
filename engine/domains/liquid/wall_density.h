#pragma once
// The density that moving bodies add to the liquid particles beside them,
// from the ghost table, and the push they give back: a body's surface
// counts as a wall of virtual particles, so that liquid rests against it at
// the spacing it keeps inside. Materials that are not liquids hand that
// push to the body as an impulse.
#include <cstddef>

namespace lab::liquid {

struct ParticleLiquid;

// Adds the walls within reach of particle i (at x, y) to its densities and
// keeps them in liquid.walls for push_from_walls.
void gather_walls(ParticleLiquid& liquid, std::size_t i, double& density, double& nearDensity);

// Displaces particle i (into `ax`, `ay`) away from the kept walls under its
// pressures.
void push_from_walls(ParticleLiquid& liquid, std::size_t i, double pressure, double nearPressure, double& ax,
                     double& ay);

}  // namespace lab::liquid
