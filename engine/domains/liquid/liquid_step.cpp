/*
 * Advances the liquid by a predict-and-correct scheme. The old positions are kept in px and py, x
 * and y move ahead by the velocity and are then corrected, and the velocity is taken anew from the
 * whole displacement. A position correction between predict and take_velocities therefore becomes
 * velocity, while a direct change of vx or vy in that stretch would be overwritten.
 */
#include "domains/liquid/liquid_step.h"

#include "domains/liquid/buoyancy.h"
#include "domains/liquid/collisions.h"
#include "domains/liquid/granular.h"
#include "domains/liquid/particle_liquid.h"
#include "domains/liquid/relaxation.h"
#include "domains/liquid/springs.h"
#include "domains/liquid/taps.h"
#include "domains/liquid/viscosity.h"

namespace lab::liquid {

namespace {

void accelerate(ParticleLiquid& L) {
  const double gx = L.gravity.x * L.res.dt, gy = L.gravity.y * L.res.dt;
  for (std::size_t i = 0; i < std::size_t(L.n); ++i) {
    L.vx[i] += gx;
    L.vy[i] += gy;
    L.wet[i] = 0;
    L.inSand[i] = 0;
  }
}

void predict(ParticleLiquid& L) {
  const double dt = L.res.dt;
  for (std::size_t i = 0; i < std::size_t(L.n); ++i) {
    L.px[i] = L.x[i];
    L.py[i] = L.y[i];
    L.x[i] += L.vx[i] * dt;
    L.y[i] += L.vy[i] * dt;
  }
}

void take_velocities(ParticleLiquid& L) {
  const double inverse = 1 / L.res.dt;
  for (std::size_t i = 0; i < std::size_t(L.n); ++i) {
    L.vx[i] = (L.x[i] - L.px[i]) * inverse;
    L.vy[i] = (L.y[i] - L.py[i]) * inverse;
  }
}

}  // namespace

void step_liquid(ParticleLiquid& L) {
  L.time += L.res.dt;
  pour_taps(L);
  // Only bodies that can move are placed again; static ones keep the placement they have.
  for (Obstacle& o : L.obstacles) {
    if (o.isMoving) place_pieces(o, L.res.H);
  }
  // The sweeps run last to first after an even number of steps.
  const bool backwards = L.steps % 2 == 0;
  if (L.n > 0) {
    ++L.steps;
    accelerate(L);
  }
  // Taps have poured and nothing is culled before the step ends.
  const StepMaterials materials = materials_in_use(L.mat.data(), L.n);
  // Runs before predict on the last step's lists; without valid ones, as after a cull, this step
  // goes without viscosity.
  if (L.gridReady) apply_viscosity(L, materials, backwards);
  predict(L);
  build_neighbours(L.grid, L.x.data(), L.y.data(), L.n, L.res.H);
  L.gridReady = true;
  relax_springs(L);
  relax_density(L, materials, backwards);
  collide_with_bodies(L);
  // Comes after all collisions, because the scaling needs the summed mass of every particle that
  // touched the body.
  for (Obstacle& o : L.obstacles) take_contacts(o);
  rest_grains(L);
  seep_through_sand(L);
  float_bodies(L);
  take_velocities(L);
  // Last, because it renumbers particles and so spoils the neighbour lists that the passes above
  // share.
  cull_particles(L);
}

}  // namespace lab::liquid
