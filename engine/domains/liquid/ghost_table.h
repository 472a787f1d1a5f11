#pragma once
// The density a straight wall adds to a particle near it, precomputed from a
// lattice of virtual particles filling the wall, and the rest density of a
// particle inside the lattice.
#include <array>

namespace lab::liquid {

// The four sums of a wall at one surface distance: density Σw², near density
// Σw³, and the pushes Σ(y/r)·w and Σ(y/r)·w² along the wall's normal.
struct GhostValues {
  double density = 0, nearDensity = 0, push = 0, nearPush = 0;
};

struct GhostTable {
  // Row i describes a wall H·i/64 away; row 64 (at H) is all zero.
  std::array<GhostValues, 65> rows{};
  double H = 0;

  // Interpolated between rows at surface distance 0 ≤ d < H.
  GhostValues at(double d) const;
};

GhostTable make_ghost_table(double S, double H, double PR);

// Σ(1 − q)² over the lattice points around a particle (≈ 1.3431 for H = 2·S).
double rest_density(double S, double H);

}  // namespace lab::liquid
