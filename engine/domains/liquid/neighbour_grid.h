#pragma once
// The neighbour search: particles sorted by counting into a uniform grid of
// cells of the interaction radius H, rebuilt every step, and for each
// particle the list of the others within 1.15·H (a margin that keeps the
// lists good for the next step's viscosity). Buffers only ever grow.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lab::liquid {

struct NeighbourGrid {
  double minX = 0, minY = 0;  // the corner of cell (0, 0)
  // Cells across and up. A spread wider than limits::kMaxLiquidGridCells
  // allows folds onto fewer cells (far cells share one; the distance test
  // keeps them apart).
  int cols = 0, rows = 0;
  std::vector<std::int32_t> cellStart;  // per cell, where its particles begin in `sorted`; cells + 1
  std::vector<std::int32_t> fillAt;     // counting-sort cursors, per cell
  std::vector<std::int32_t> cellOf;     // per particle
  std::vector<std::int32_t> sorted;     // particles by cell, in particle order within a cell
  std::vector<double> sortedX, sortedY;  // their positions, in the same order
  std::vector<std::int32_t> nStart;     // per particle, its list's start in `nbr`; n + 1
  std::vector<std::int32_t> nbr;        // the neighbour lists, one after the other
  std::size_t longestList = 0;          // entries of the longest list of the last build
};

// Room for `maxParticles`, with lists of 24 entries a particle to start.
void reserve_grid(NeighbourGrid& g, int maxParticles);

// Rebuilds the grid and the lists over the first `n` particles.
void build_neighbours(NeighbourGrid& g, const double* x, const double* y, int n, double H);

}  // namespace lab::liquid
