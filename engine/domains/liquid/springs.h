#pragma once
// The breakable springs that hold a jelly block together: one between every
// two of its particles closer than 0.8·H at the start, kept in one flat pool.
#include <cstdint>
#include <vector>

namespace lab::liquid {

struct ParticleLiquid;

struct Spring {
  std::int32_t i = 0, j = 0;
  double rest = 0;  // below 0: broken
};

// The springs of a block laid out as a lattice: particles [first, n) in
// rows of `columns`, row by row. The jitter of the lattice stays far below
// what would bring particles two lattice steps apart within 0.8·H = 1.6·S,
// so only the eight lattice neighbours are candidates; the pairs are
// added in order of their first particle, then their second.
void add_block_springs(ParticleLiquid& liquid, int first, int columns);

// Pulls each spring towards its rest length, breaking those stretched past
// three rest lengths, then drops the broken ones in order.
void relax_springs(ParticleLiquid& liquid);

}  // namespace lab::liquid
