/*
 * Sums the kernel weights of a lattice of virtual particles once per wall distance, so that a
 * lookup only has to blend two neighbouring rows.
 */
#include "domains/liquid/ghost_table.h"

#include <algorithm>
#include <cmath>

namespace lab::liquid {

GhostValues GhostTable::at(double d) const {
  // At d = 0.3 · H, f is 19.2, so rows 19 and 20 mix as 0.8 and 0.2. Capping i at 63 keeps row i +
  // 1 inside the table.
  const double f = 64 * d / H;
  const int i = std::min(static_cast<int>(f), 63);
  const double t = std::min(f - i, 1.0);
  const GhostValues& a = rows[static_cast<std::size_t>(i)];
  const GhostValues& b = rows[static_cast<std::size_t>(i) + 1];
  return {(1 - t) * a.density + t * b.density, (1 - t) * a.nearDensity + t * b.nearDensity,
          (1 - t) * a.push + t * b.push, (1 - t) * a.nearPush + t * b.nearPush};
}

GhostTable make_ghost_table(double S, double H, double PR) {
  GhostTable table;
  table.H = H;
  for (int i = 0; i < 64; ++i) {
    GhostValues sum;
    // Eight shifts of the lattice along the wall average out where its
    // columns happen to fall.
    for (int s = 0; s < 8; ++s) {
      for (int k = 0;; ++k) {
        // The first layer's centres lie PR behind the surface, and each further layer S deeper.
        const double y = PR + H * i / 64.0 + S * k;
        if (!(y < H)) break;
        for (int c = -4; c <= 4; ++c) {
          const double x = S * (s / 8.0 + c);
          const double r = std::sqrt(x * x + y * y);
          const double q = r / H;
          if (!(q < 1)) continue;
          const double w = 1 - q;
          sum.density += w * w;
          sum.nearDensity += w * w * w;
          sum.push += (y / r) * w;
          sum.nearPush += (y / r) * w * w;
        }
      }
    }
    table.rows[static_cast<std::size_t>(i)] = {sum.density / 8, sum.nearDensity / 8, sum.push / 8, sum.nearPush / 8};
  }
  return table;
}

// For H = 2 · S the four nearest points have q = 0.5 and add 1, the four diagonal ones add about
// 0.3431, and those at 2 · S add nothing.
double rest_density(double S, double H) {
  double rho = 0;
  for (int a = -3; a <= 3; ++a) {
    for (int b = -3; b <= 3; ++b) {
      if (a == 0 && b == 0) continue;
      const double q = S * std::sqrt(double(a * a + b * b)) / H;
      if (q < 1) rho += (1 - q) * (1 - q);
    }
  }
  return rho;
}

}  // namespace lab::liquid
