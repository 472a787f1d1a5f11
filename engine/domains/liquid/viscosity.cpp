#include "domains/liquid/viscosity.h"

#include <algorithm>
#include <cmath>

#include "domains/liquid/granular.h"
#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

namespace {

// Every pair with a later particle that is within H and approaching. The
// test of approach needs no root; only the pairs that pass it pay for one.
void viscous_pairs(ParticleLiquid& L, int i) {
  const std::size_t a = std::size_t(i);
  const double H = L.res.H, invH = 1 / H, dt = L.res.dt;
  const double* x = L.x.data();
  const double* y = L.y.data();
  double* __restrict__ vx = L.vx.data();
  double* __restrict__ vy = L.vy.data();
  const Material& mi = kMaterials[L.mat[a]];
  const bool grainI = mi.grain > 0;
  const std::int32_t* nbr = L.grid.nbr.data();
  const std::int32_t end = L.grid.nStart[a + 1];
  for (std::int32_t k = L.grid.nStart[a]; k < end; ++k) {
    const std::int32_t j = nbr[k];
    if (j <= i) continue;
    const double ex = x[j] - x[a], ey = y[j] - y[a];
    const double rr = ex * ex + ey * ey;
    if (!(rr > 0 && rr < H * H)) continue;
    const Material& mj = kMaterials[L.mat[std::size_t(j)]];
    const bool mixed = grainI != (mj.grain > 0);
    const double approach = (vx[a] - vx[j]) * ex + (vy[a] - vy[j]) * ey;
    if (!(approach > 0) && !mixed) continue;
    const double r = pair_distance(rr);
    if (!(r > 0)) continue;
    const double inverse = inverse_distance(r);
    if (approach > 0) {
      const double nx = ex * inverse, ny = ey * inverse;
      const double u = approach * inverse, q = r * invH;
      double impulse = dt * (1 - q) * (u * (mi.sigma + mj.sigma) / 2 + u * u * (mi.beta + mj.beta) / 2);
      impulse = std::min(impulse, u / 2) / 2;
      vx[a] -= nx * impulse;
      vy[a] -= ny * impulse;
      vx[j] += nx * impulse;
      vy[j] += ny * impulse;
    }
    if (mixed) drag_sand_and_liquid(L, a, std::size_t(j), r * invH);
  }
}

}  // namespace

void apply_viscosity(ParticleLiquid& L, bool backwards) {
  if (backwards) {
    for (int i = L.n - 1; i >= 0; --i) viscous_pairs(L, i);
  } else {
    for (int i = 0; i < L.n; ++i) viscous_pairs(L, i);
  }
}

}  // namespace lab::liquid
