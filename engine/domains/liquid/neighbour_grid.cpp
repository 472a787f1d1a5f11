/*
 * Finds neighbours in three passes over the particles: count them per cell, scatter them into cell
 * order, then test the 3 × 3 block of cells around each one. The grid is fitted to the particles'
 * bounds on every build, and the lists go into one flat array cut up by nStart. reserve_grid has
 * to run first, since the per-particle arrays are written by index and not resized here.
 */
#include "domains/liquid/neighbour_grid.h"

#include <algorithm>
#include <cmath>

#include "core/support/limits.h"

namespace lab::liquid {

namespace {

// Cells along one axis for a spread of `span`, with a cell of margin
// around the particles.
std::int64_t cells_for(double span, double H) {
  // The grid's corner lies one H below the least position, so an unfolded grid keeps an empty cell
  // on each side. A span of 0.2 with H = 0.07 gives 3 + 3 = 6 columns, of which 1 to 3 are used.
  const double cells = std::ceil(span / H) + 3;
  // Compared as a double before the conversion, so a huge, infinite or NaN spread becomes the cap
  // instead of overflowing the integer.
  return cells < double(limits::kMaxLiquidGridCells) ? std::max<std::int64_t>(1, std::int64_t(cells))
                                                     : std::int64_t(limits::kMaxLiquidGridCells);
}

void fold(NeighbourGrid& g, std::int64_t cols, std::int64_t rows) {
  const std::int64_t cap = std::int64_t(limits::kMaxLiquidGridCells);
  if (cols * rows > cap) {
    // At least three cells each way, so that the 3 × 3 block around a cell
    // never visits one cell twice.
    cols = std::clamp<std::int64_t>(cols, 3, 1024);
    // Columns are settled first and rows get what is left of the cap. A span of zero already gives
    // three cells, which keeps the bounds of the clamp in order.
    rows = std::clamp<std::int64_t>(cap / cols, 3, rows);
  }
  g.cols = int(cols);
  g.rows = int(rows);
}

}  // namespace

void reserve_grid(NeighbourGrid& g, int maxParticles) {
  const std::size_t n = std::size_t(std::max(0, maxParticles));
  g.cellOf.assign(n, 0);
  g.sorted.assign(n, 0);
  g.sortedX.assign(n, 0);
  g.sortedY.assign(n, 0);
  g.nStart.assign(n + 1, 0);
  g.nbr.assign(24 * n, 0);
}

void build_neighbours(NeighbourGrid& g, const double* x, const double* y, int n, double H) {
  g.longestList = 0;
  g.nStart[0] = 0;
  // Without particles only the first list start and longestList are reset; the rest still
  // describes the build before.
  if (n <= 0) return;
  double minX = x[0], maxX = x[0], minY = y[0], maxY = y[0];
  for (int i = 1; i < n; ++i) {
    minX = std::min(minX, x[i]);
    maxX = std::max(maxX, x[i]);
    minY = std::min(minY, y[i]);
    maxY = std::max(maxY, y[i]);
  }
  g.minX = minX - H;
  g.minY = minY - H;
  fold(g, cells_for(maxX - minX, H), cells_for(maxY - minY, H));
  const std::size_t cells = std::size_t(g.cols) * std::size_t(g.rows);
  g.cellStart.assign(cells + 1, 0);
  g.fillAt.resize(cells);

  const double inverse = 1 / H;
  // Positions lie at least H above the corner, so the cast rounds down and the remainder is not
  // negative. The remainder is what folds far cells onto near ones.
  auto column = [&](double px) { return std::int64_t((px - g.minX) * inverse) % g.cols; };
  auto row = [&](double py) { return std::int64_t((py - g.minY) * inverse) % g.rows; };
  for (int i = 0; i < n; ++i) {
    const std::int64_t c = column(x[i]) + std::int64_t(g.cols) * row(y[i]);
    g.cellOf[std::size_t(i)] = std::int32_t(c);
    // Counted one slot ahead, so that the running sum yields starts: counts 2, 0, 3 are stored as
    // 0, 2, 0, 3 and become 0, 2, 2, 5.
    ++g.cellStart[std::size_t(c) + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) g.cellStart[c + 1] += g.cellStart[c];
  // The scatter advances its cursors, so it works on a copy and leaves the starts intact for the
  // search.
  std::copy(g.cellStart.begin(), g.cellStart.end() - 1, g.fillAt.begin());
  for (int i = 0; i < n; ++i) {
    const std::size_t k = std::size_t(g.fillAt[std::size_t(g.cellOf[std::size_t(i)])]++);
    g.sorted[k] = i;
    g.sortedX[k] = x[i];
    g.sortedY[k] = y[i];
  }

  const double reach = 1.15 * H;
  const double reachSquared = reach * reach;
  const std::size_t most = limits::kMaxLiquidNeighboursPerParticle * g.cellOf.size();
  const std::int32_t* start = g.cellStart.data();
  const std::int32_t* sorted = g.sorted.data();
  const double* sx = g.sortedX.data();
  const double* sy = g.sortedY.data();
  std::size_t at = 0;
  // Adds the particles of sorted[from, to) within reach of particle i. With
  // room for all of them the test needs no branch; near the cap each one is
  // checked.
  auto gather = [&](int i, double xi, double yi, std::int32_t from, std::int32_t to) {
    const std::size_t added = std::size_t(to - from);
    // At least doubles the buffer, up to the cap. The data pointer is fetched only afterwards,
    // because a resize may move the storage.
    if (at + added > g.nbr.size() && g.nbr.size() < most) {
      g.nbr.resize(std::min(most, std::max(2 * g.nbr.size(), at + added)));
    }
    std::int32_t* nbr = g.nbr.data();
    if (at + added <= g.nbr.size()) {
      for (std::int32_t k = from; k < to; ++k) {
        const double ex = sx[k] - xi, ey = sy[k] - yi;
        const std::int32_t j = sorted[k];
        // Written before the test is known; a rejected entry is overwritten by the next one
        // because `at` stays put. The write stays in bounds since there is room for all
        // candidates.
        nbr[at] = j;
        at += std::size_t((ex * ex + ey * ey < reachSquared) & (j != i));
      }
      return;
    }
    // Candidates beyond the cap are dropped, so here i may be in j's list without j being in i's.
    for (std::int32_t k = from; k < to && at < g.nbr.size(); ++k) {
      const double ex = sx[k] - xi, ey = sy[k] - yi;
      const std::int32_t j = sorted[k];
      if (ex * ex + ey * ey < reachSquared && j != i) nbr[at++] = j;
    }
  };
  for (int i = 0; i < n; ++i) {
    const std::int32_t cell = g.cellOf[std::size_t(i)];
    const int cx = cell % g.cols, cy = cell / g.cols;
    const double xi = x[i], yi = y[i];
    for (int dy = -1; dy <= 1; ++dy) {
      const int row = (cy + dy + g.rows) % g.rows;
      const std::size_t first = std::size_t(g.cols) * std::size_t(row);
      if (cx > 0 && cx + 1 < g.cols) {
        // The three cells of a row lie side by side in `sorted`.
        gather(i, xi, yi, start[first + std::size_t(cx) - 1], start[first + std::size_t(cx) + 2]);
        continue;
      }
      // At the left or right edge the columns wrap around, so the three cells are not contiguous
      // and are gathered one by one.
      for (int dx = -1; dx <= 1; ++dx) {
        const std::size_t c = first + std::size_t((cx + dx + g.cols) % g.cols);
        gather(i, xi, yi, start[c], start[c + 1]);
      }
    }
    g.nStart[std::size_t(i) + 1] = std::int32_t(at);
    g.longestList = std::max(g.longestList, at - std::size_t(g.nStart[std::size_t(i)]));
  }
}

}  // namespace lab::liquid
