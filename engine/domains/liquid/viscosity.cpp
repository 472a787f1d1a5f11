#include "domains/liquid/viscosity.h"

#include <algorithm>
#include <cmath>

#include "domains/liquid/granular.h"
#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

namespace {

void viscous_pairs(ParticleLiquid& L, int i) {
  const std::size_t a = std::size_t(i);
  const double H = L.res.H, dt = L.res.dt;
  const Material& mi = kMaterials[L.mat[a]];
  const bool grainI = mi.grain > 0;
  const std::int32_t* nbr = L.grid.nbr.data();
  for (std::int32_t k = L.grid.nStart[a]; k < L.grid.nStart[a + 1]; ++k) {
    const std::int32_t j = nbr[k];
    if (j <= i) continue;
    const std::size_t b = std::size_t(j);
    const double ex = L.x[b] - L.x[a], ey = L.y[b] - L.y[a];
    const double rr = ex * ex + ey * ey;
    if (!(rr > 0 && rr < H * H)) continue;
    const double r = std::sqrt(rr);
    const double nx = ex / r, ny = ey / r, q = r / H;
    const Material& mj = kMaterials[L.mat[b]];
    const double u = (L.vx[a] - L.vx[b]) * nx + (L.vy[a] - L.vy[b]) * ny;
    if (u > 0) {
      double impulse = dt * (1 - q) * (u * (mi.sigma + mj.sigma) / 2 + u * u * (mi.beta + mj.beta) / 2);
      impulse = std::min(impulse, u / 2);
      L.vx[a] -= nx * impulse / 2;
      L.vy[a] -= ny * impulse / 2;
      L.vx[b] += nx * impulse / 2;
      L.vy[b] += ny * impulse / 2;
    }
    if (grainI != (mj.grain > 0)) drag_sand_and_liquid(L, a, b, q);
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
