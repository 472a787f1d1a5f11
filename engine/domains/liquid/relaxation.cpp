#include "domains/liquid/relaxation.h"

#include <cmath>

#include "domains/liquid/granular.h"
#include "domains/liquid/particle_liquid.h"
#include "domains/liquid/wall_density.h"

namespace lab::liquid {

namespace {

void relax_one(ParticleLiquid& L, std::size_t i) {
  const double H = L.res.H, S = L.res.S;
  double* x = L.x.data();
  double* y = L.y.data();
  const std::uint8_t* mat = L.mat.data();
  const std::uint8_t a = mat[i];
  const Material& m = kMaterials[a];
  const bool grainI = m.grain > 0;
  const double xi = x[i], yi = y[i];

  // Densities, keeping each neighbour within H for the pushes below.
  L.pairs.clear();
  double density = 0, nearDensity = 0;
  const std::int32_t* nbr = L.grid.nbr.data();
  for (std::int32_t k = L.grid.nStart[i]; k < L.grid.nStart[i + 1]; ++k) {
    const std::int32_t j = nbr[k];
    const double ex = x[j] - xi, ey = y[j] - yi;
    const double rr = ex * ex + ey * ey;
    if (!(rr < H * H)) continue;
    const double r = std::sqrt(rr);
    const double q = r / H, w = 1 - q;
    const bool grainJ = kMaterials[mat[j]].grain > 0;
    double weight = 1;
    if (grainI != grainJ) weight = grainI ? 0 : 1 - kMaterials[mat[j]].porosity;
    density += weight * w * w;
    nearDensity += weight * w * w * w;
    if (grainI == grainJ && r > 0) L.pairs.push_back({j, q, ex / r, ey / r});
  }
  if (!grainI) gather_walls(L, i, density, nearDensity);

  double pressure = m.k * (density - L.rho0);
  if (pressure < 0) pressure = m.cohesive ? 0.3 * pressure : 0;
  const double nearPressure = m.kN * nearDensity;

  double ax = 0, ay = 0;
  if (!grainI) push_from_walls(L, i, pressure, nearPressure, ax, ay);
  int grainContacts = 0;
  for (const ParticleLiquid::Pair& p : L.pairs) {
    const std::size_t j = std::size_t(p.j);
    if (grainI) {
      const double r = p.q * H;
      if (r < S) {
        push_grains(L, i, j, r, p.nx, p.ny, ax, ay);
        ++grainContacts;
      }
      continue;
    }
    const double w = 1 - p.q;
    const double d = H * (pressure * w + nearPressure * w * w) / 2;
    x[j] += p.nx * d / 2;
    y[j] += p.ny * d / 2;
    ax -= p.nx * d / 2;
    ay -= p.ny * d / 2;
  }
  x[i] += ax;
  y[i] += ay;
  L.contacts[i] = static_cast<std::uint8_t>(grainContacts < 255 ? grainContacts : 255);
}

}  // namespace

void relax_density(ParticleLiquid& L, bool backwards) {
  if (L.pairs.size() < L.grid.longestList) L.pairs.reserve(L.grid.longestList);
  if (backwards) {
    for (int i = L.n - 1; i >= 0; --i) relax_one(L, std::size_t(i));
  } else {
    for (int i = 0; i < L.n; ++i) relax_one(L, std::size_t(i));
  }
}

}  // namespace lab::liquid
