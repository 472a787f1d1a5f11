#include "domains/liquid/viscosity.h"

#include <algorithm>
#include <cmath>

#include "domains/liquid/granular.h"
#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

namespace {

// What the pairs of one sweep may meet: one material throughout (its
// coefficients taken once), a mix of liquids (looked up per pair), or grains
// among them (the sand–liquid drag too).
enum class Mix { one, liquids, grains };

// Every pair with a later particle that is within H and approaching. The
// test of approach needs no root; only the pairs that pass it pay for one.
// Particle i's own velocity stays in registers unless a drag needs it.
template <Mix kMix>
void viscous_pairs(ParticleLiquid& L, int i, const Material& only) {
  const std::size_t a = std::size_t(i);
  const double H = L.res.H, invH = 1 / H, dt = L.res.dt;
  const double* x = L.x.data();
  const double* y = L.y.data();
  double* __restrict__ vx = L.vx.data();
  double* __restrict__ vy = L.vy.data();
  const std::uint8_t* mat = L.mat.data();
  const Material& mi = kMix == Mix::one ? only : kMaterials[mat[a]];
  const bool grainI = kMix == Mix::grains && mi.grain > 0;
  const double xi = x[a], yi = y[a];
  double vix = vx[a], viy = vy[a];
  const std::int32_t* nbr = L.grid.nbr.data();
  const std::int32_t end = L.grid.nStart[a + 1];
  for (std::int32_t k = L.grid.nStart[a]; k < end; ++k) {
    const std::int32_t j = nbr[k];
    if (j <= i) continue;
    const double ex = x[j] - xi, ey = y[j] - yi;
    const double rr = ex * ex + ey * ey;
    if (!(rr > 0 && rr < H * H)) continue;
    const Material& mj = kMix == Mix::one ? only : kMaterials[mat[std::size_t(j)]];
    const bool mixed = kMix == Mix::grains && grainI != (mj.grain > 0);
    const double approach = (vix - vx[j]) * ex + (viy - vy[j]) * ey;
    if (!(approach > 0) && !mixed) continue;
    const double r = pair_distance(rr);
    if (!(r > 0)) continue;
    const double inverse = inverse_distance(r);
    if (approach > 0) {
      const double nx = ex * inverse, ny = ey * inverse;
      const double u = approach * inverse, q = r * invH;
      double impulse = dt * (1 - q) * (u * (mi.sigma + mj.sigma) / 2 + u * u * (mi.beta + mj.beta) / 2);
      impulse = std::min(impulse, u / 2) / 2;
      vix -= nx * impulse;
      viy -= ny * impulse;
      vx[j] += nx * impulse;
      vy[j] += ny * impulse;
    }
    if (mixed) {
      vx[a] = vix;
      vy[a] = viy;
      drag_sand_and_liquid(L, a, std::size_t(j), r * invH);
      vix = vx[a];
      viy = vy[a];
    }
  }
  vx[a] = vix;
  vy[a] = viy;
}

template <Mix kMix>
void sweep(ParticleLiquid& L, bool backwards, const Material& only) {
  if (backwards) {
    for (int i = L.n - 1; i >= 0; --i) viscous_pairs<kMix>(L, i, only);
  } else {
    for (int i = 0; i < L.n; ++i) viscous_pairs<kMix>(L, i, only);
  }
}

}  // namespace

void apply_viscosity(ParticleLiquid& L, const StepMaterials& materials, bool backwards) {
  if (materials.only >= 0) {
    sweep<Mix::one>(L, backwards, kMaterials[materials.only]);
  } else if (!materials.anyGrain) {
    sweep<Mix::liquids>(L, backwards, kMaterials[kWater]);
  } else {
    sweep<Mix::grains>(L, backwards, kMaterials[kWater]);
  }
}

}  // namespace lab::liquid
