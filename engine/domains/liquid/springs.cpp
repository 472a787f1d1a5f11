/*
 * Ties the particles of a block together by index and later shifts their positions to restore the
 * spring lengths. The distance at creation becomes the rest length; relax_springs then works in
 * pool order, each spring seeing the positions left by the one before.
 */
#include "domains/liquid/springs.h"

#include <algorithm>
#include <cmath>

#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

void add_block_springs(ParticleLiquid& L, int first, int columns) {
  const double reach = 0.8 * L.res.H;
  auto pair = [&](int i, int j) {
    const double r = std::hypot(L.x[std::size_t(j)] - L.x[std::size_t(i)], L.y[std::size_t(j)] - L.y[std::size_t(i)]);
    if (r < reach) L.springs.push_back({i, j, r});
  };
  for (int i = first; i < L.n; ++i) {
    const int c = (i - first) % columns;
    if (c + 1 < columns && i + 1 < L.n) pair(i, i + 1);
    // Only the next row is searched, so no pair is added twice; the column test keeps a diagonal
    // from wrapping round to the far edge.
    for (int dc = -1; dc <= 1; ++dc) {
      const int j = i + columns + dc;
      if (c + dc >= 0 && c + dc < columns && j < L.n) pair(i, j);
    }
  }
}

void relax_springs(ParticleLiquid& L) {
  bool broke = false;
  for (Spring& s : L.springs) {
    if (s.rest < 0) continue;
    const std::size_t i = std::size_t(s.i), j = std::size_t(s.j);
    const double ex = L.x[j] - L.x[i], ey = L.y[j] - L.y[i];
    const double r = std::max(std::sqrt(ex * ex + ey * ey), 1e-9);
    if (3 * s.rest >= 1e-9 && r > 3 * s.rest) {
      s.rest = -1;
      broke = true;
      continue;
    }
    // The share of one end: rest 0.05, length 0.1 and a coefficient of 0.12 move each end by
    // 0.003.
    const double d = (r - s.rest) * kMaterials[L.mat[i]].spring / 2;
    const double nx = ex / r * d, ny = ey / r * d;
    L.x[i] += nx;
    L.y[i] += ny;
    L.x[j] -= nx;
    L.y[j] -= ny;
  }
  if (broke) {
    L.springs.erase(std::remove_if(L.springs.begin(), L.springs.end(), [](const Spring& s) { return s.rest < 0; }),
                    L.springs.end());
  }
}

}  // namespace lab::liquid
