/*
 * Moves the particles one at a time by the pressure around them, writing straight into L.x and
 * L.y, so that a later particle of the sweep works with the positions left by the earlier ones.
 * relax_density readies the shared scratch (L.pairs and the list of moving walls) and picks the
 * template instance; relax_one then gathers densities and applies the pushes. The neighbour lists
 * must be built beforehand and are only read here.
 */
#include "domains/liquid/relaxation.h"

#include <cmath>

#include "domains/liquid/granular.h"
#include "domains/liquid/particle_liquid.h"
#include "domains/liquid/wall_density.h"

namespace lab::liquid {

namespace {

// Without grains in the liquid (kGrains false) every pair is of one kind
// and weighs 1, and the material of a neighbour is never needed.
template <bool kGrains>
void relax_one(ParticleLiquid& L, std::size_t i) {
  const double H = L.res.H, S = L.res.S, invH = 1 / H;
  double* __restrict__ x = L.x.data();
  double* __restrict__ y = L.y.data();
  const std::uint8_t* mat = L.mat.data();
  const std::uint8_t a = mat[i];
  const Material& m = kMaterials[a];
  const bool grainI = kGrains && m.grain > 0;
  const double xi = x[i], yi = y[i];

  // Densities, keeping each neighbour within H of the same kind for the
  // pushes below.
  ParticleLiquid::Pair* __restrict__ pairs = L.pairs.data();
  std::size_t count = 0;
  double density = 0, nearDensity = 0;
  const std::int32_t* nbr = L.grid.nbr.data();
  const std::int32_t end = L.grid.nStart[i + 1];
  for (std::int32_t k = L.grid.nStart[i]; k < end; ++k) {
    const std::int32_t j = nbr[k];
    const double ex = x[j] - xi, ey = y[j] - yi;
    const double rr = ex * ex + ey * ey;
    // The lists reach somewhat beyond H and positions shift during the sweep, so the distance is
    // tested afresh.
    if (!(rr < H * H)) continue;
    const double r = pair_distance(rr);
    const double q = r * invH, w = 1 - q;
    if (kGrains) {
      const Material& mj = kMaterials[mat[j]];
      if (grainI != (mj.grain > 0)) {
        // A grain ignores liquid; liquid counts a grain by what the pores leave.
        if (grainI) continue;
        const double weight = 1 - mj.porosity;
        density += weight * w * w;
        nearDensity += weight * w * w * w;
        continue;
      }
    }
    density += w * w;
    nearDensity += w * w * w;
    // Two particles in the same spot add to the density but have no direction to be pushed along.
    if (r > 0) {
      const double inverse = inverse_distance(r);
      pairs[count++] = {j, w, ex * inverse, ey * inverse};
    }
  }
  if (!grainI && !L.moving.empty()) {
    const WallDensity walls = gather_walls(L, i);
    density += walls.density;
    nearDensity += walls.nearDensity;
  }

  double pressure = m.k * (density - L.rho0);
  // At -10 a cohesive material keeps a pull of -3; the others stop at 0.
  if (pressure < 0) pressure = m.cohesive ? 0.3 * pressure : 0;
  const double nearPressure = m.kN * nearDensity;

  double ax = 0, ay = 0;
  int grainContacts = 0;
  if (grainI) {
    for (std::size_t k = 0; k < count; ++k) {
      const double r = (1 - pairs[k].w) * H;
      if (!(r < S)) continue;
      push_grains(L, i, std::size_t(pairs[k].j), r, pairs[k].nx, pairs[k].ny, ax, ay);
      ++grainContacts;
    }
  } else {
    for (std::size_t k = 0; k < count; ++k) {
      const ParticleLiquid::Pair& p = pairs[k];
      const double w = p.w;
      // Both ends move by the same amount in opposite directions; particle i's share waits in ax
      // and ay until the loops are done.
      const double half = H * (pressure * w + nearPressure * w * w) / 4;
      x[p.j] += p.nx * half;
      y[p.j] += p.ny * half;
      ax -= p.nx * half;
      ay -= p.ny * half;
    }
    // The list belongs to this particle: gather_walls refilled it above, or find_moving_walls left
    // it empty because nothing moves.
    if (!L.walls.empty()) {
      const Vec moved = push_from_walls(L, i, pressure, nearPressure);
      ax += moved.x;
      ay += moved.y;
    }
  }
  x[i] += ax;
  y[i] += ay;
  // Capped, since 256 contacts would wrap to 0 in a byte.
  L.contacts[i] = static_cast<std::uint8_t>(grainContacts < 255 ? grainContacts : 255);
}

template <bool kGrains>
void sweep(ParticleLiquid& L, bool backwards) {
  if (backwards) {
    for (int i = L.n - 1; i >= 0; --i) relax_one<kGrains>(L, std::size_t(i));
  } else {
    for (int i = 0; i < L.n; ++i) relax_one<kGrains>(L, std::size_t(i));
  }
}

}  // namespace

void relax_density(ParticleLiquid& L, const StepMaterials& materials, bool backwards) {
  // relax_one stores up to one pair per listed neighbour without a bounds check, so the longest
  // list sets the size.
  if (L.pairs.size() < L.grid.longestList) L.pairs.resize(L.grid.longestList);
  find_moving_walls(L);
  if (materials.anyGrain) {
    sweep<true>(L, backwards);
  } else {
    sweep<false>(L, backwards);
  }
}

}  // namespace lab::liquid
