/*
 * Places jittered lattice particles through add_particle and passes the index range of a springy
 * block on to add_block_springs. The jitter draws advance L.seed, so a layout depends on what was
 * drawn before it.
 */
#include "domains/liquid/lattice.h"

#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

double next_uniform(std::uint64_t& state) {
  state = state * 6364136223846793005ull + 1442695040888963407ull;
  // Dropping 11 bits leaves 53, which a double holds exactly, so the result cannot round up to 1.
  return static_cast<double>(state >> 11) * 0x1.0p-53;
}

int place_block(ParticleLiquid& L, const Box& r, std::uint8_t material) {
  const double S = L.res.S;
  const int first = L.n;
  int columns = 0;
  for (int row = 0;; ++row) {
    const double y = r.minY + S * (row + 0.5);
    if (!(y < r.maxY)) break;
    int column = 0;
    for (;; ++column) {
      // Half a spacing in: with S = 0.035 a width of 0.1 takes 0.0175, 0.0525 and 0.0875, three
      // columns.
      const double x = r.minX + S * (column + 0.5);
      if (!(x < r.maxX)) break;
      if (L.n >= L.capacity()) break;
      const double jx = S * (next_uniform(L.seed) - 0.5) * 0.04;
      const double jy = S * (next_uniform(L.seed) - 0.5) * 0.04;
      add_particle(L, x + jx, y + jy, 0, 0, material);
    }
    // The widest row counts, so a last row cut short by a full store does not narrow the block.
    columns = std::max(columns, column);
    if (L.n >= L.capacity()) break;
  }
  if (kMaterials[material].spring > 0 && columns > 0) add_block_springs(L, first, columns);
  return L.n - first;
}

}  // namespace lab::liquid
