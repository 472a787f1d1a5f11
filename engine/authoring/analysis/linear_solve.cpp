/*
 * Reduces the matrix to upper triangular form one column at a time, carrying every row operation
 * over to the right-hand side, and then finds the unknowns from the last row upward.
 */
#include "authoring/analysis/linear_solve.h"

#include <cmath>
#include <utility>

namespace lab {

bool solve_linear(std::vector<double>& a, std::vector<double>& b, int n, double smallestPivot) {
  const auto at = [&](int row, int col) -> double& { return a[std::size_t(row * n + col)]; };
  for (int col = 0; col < n; ++col) {
    // Taking the largest entry left in the column as pivot keeps each factor f within ±1, which
    // limits the growth of rounding errors.
    int best = col;
    for (int row = col + 1; row < n; ++row) {
      if (std::fabs(at(row, col)) > std::fabs(at(best, col))) best = row;
    }
    // Also refuses NaN, which every comparison fails.
    if (!(std::fabs(at(best, col)) > smallestPivot)) return false;
    if (best != col) {
      for (int k = 0; k < n; ++k) std::swap(at(best, k), at(col, k));
      std::swap(b[std::size_t(best)], b[std::size_t(col)]);
    }
    for (int row = col + 1; row < n; ++row) {
      const double f = at(row, col) / at(col, col);
      if (f == 0) continue;
      for (int k = col; k < n; ++k) at(row, k) -= f * at(col, k);
      b[std::size_t(row)] -= f * b[std::size_t(col)];
    }
  }
  // Each b[k] with k > row already holds a solved unknown.
  for (int row = n - 1; row >= 0; --row) {
    double sum = b[std::size_t(row)];
    for (int k = row + 1; k < n; ++k) sum -= at(row, k) * b[std::size_t(k)];
    b[std::size_t(row)] = sum / at(row, row);
  }
  return true;
}

}  // namespace lab
