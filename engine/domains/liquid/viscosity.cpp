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
  const std::int32_t end = L.grid.nLater[a];
  for (std::int32_t k = L.grid.nStart[a]; k < end; ++k) {
    const std::int32_t j = nbr[k];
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

// The same where no grain is about, in 32-bit floats and without a branch
// per pair: a pair that is not within H or not approaching takes an
// impulse of exactly 0.
void viscous_liquid_pairs(ParticleLiquid& L, int i) {
  const std::size_t a = std::size_t(i);
  const float H = float(L.res.H), HH = H * H, invH = 1 / H, dt = float(L.res.dt);
  const double* x = L.x.data();
  const double* y = L.y.data();
  double* __restrict__ vx = L.vx.data();
  double* __restrict__ vy = L.vy.data();
  const std::uint8_t* mat = L.mat.data();
  const Material& mi = kMaterials[mat[a]];
  const float sigma = float(mi.sigma / 2), beta = float(mi.beta / 2);
  const std::int32_t* nbr = L.grid.nbr.data();
  const std::int32_t end = L.grid.nLater[a];
  const double xa = x[a], ya = y[a];
  double va = vx[a], wa = vy[a];
  for (std::int32_t k = L.grid.nStart[a]; k < end; ++k) {
    const std::int32_t j = nbr[k];
    const float ex = float(x[j] - xa), ey = float(y[j] - ya);
    const float rr = ex * ex + ey * ey;
    const float approach = float(va - vx[j]) * ex + float(wa - vy[j]) * ey;
    const bool acts = rr > 0 && rr < HH && approach > 0;
    const float r = std::sqrt(std::max(rr, 1e-30f)), inverse = 1 / r;
    const float u = approach * inverse, q = r * invH;
    const Material& mj = kMaterials[mat[j]];
    const float impulse = dt * (1 - q) * (u * (sigma + float(mj.sigma / 2)) + u * u * (beta + float(mj.beta / 2)));
    const float half = acts ? std::min(impulse, u / 2) / 2 : 0;
    const float dx = ex * inverse * half, dy = ey * inverse * half;
    va -= dx;
    wa -= dy;
    vx[j] += dx;
    vy[j] += dy;
  }
  vx[a] = va;
  vy[a] = wa;
}

}  // namespace

void apply_viscosity(ParticleLiquid& L, bool backwards) {
  if (has_grains(L)) {
    sweep_particles(L, backwards, [](ParticleLiquid& l, int i) { viscous_pairs(l, i); });
  } else {
    sweep_particles(L, backwards, [](ParticleLiquid& l, int i) { viscous_liquid_pairs(l, i); });
  }
}

}  // namespace lab::liquid
