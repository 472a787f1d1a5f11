/*
 * Splits a matrix into triangular factors held in one array, then solves right-hand sides by
 * substitution. factor() must succeed before solve(), which reads the stored factors and row swaps
 * without changing them.
 */
#include "domains/circuit/dense_solver.h"

#include <cmath>
#include <utility>

namespace lab {

namespace {
constexpr double kSingularPivot = 1e-15;
}

void DenseLU::factor(std::vector<double> matrix, std::size_t n) {
  n_ = n;
  lu_ = std::move(matrix);
  pivot_.assign(n, 0);
  singular_ = false;
  double* a = lu_.data();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t best = c;
    double magnitude = std::fabs(a[c * n + c]);
    for (std::size_t r = c + 1; r < n; ++r) {
      double m = std::fabs(a[r * n + c]);
      if (m > magnitude) {
        magnitude = m;
        best = r;
      }
    }
    // Also catches a NaN pivot, which no comparison picks.
    if (!(magnitude > kSingularPivot)) {
      // Elimination stops halfway here, so the factors and pivots are incomplete and must not be
      // used for solving.
      singular_ = true;
      return;
    }
    pivot_[c] = best;
    if (best != c) {
      // The whole row moves, including multipliers already stored left of column c. That is why
      // solve() can apply all swaps to b first and eliminate afterwards.
      for (std::size_t j = 0; j < n; ++j) std::swap(a[c * n + j], a[best * n + j]);
    }
    const double* row_c = a + c * n;
    for (std::size_t r = c + 1; r < n; ++r) {
      double* row_r = a + r * n;
      if (row_r[c] == 0) continue;
      double f = row_r[c] / row_c[c];
      row_r[c] = f;
      for (std::size_t j = c + 1; j < n; ++j) row_r[j] -= f * row_c[j];
    }
  }
}

void DenseLU::solve(std::vector<double>& b) const {
  const std::size_t n = n_;
  const double* a = lu_.data();
  for (std::size_t c = 0; c < n; ++c) {
    if (pivot_[c] != c) std::swap(b[c], b[pivot_[c]]);
  }
  for (std::size_t c = 0; c < n; ++c) {
    const double bc = b[c];
    for (std::size_t r = c + 1; r < n; ++r) {
      double f = a[r * n + c];
      if (f != 0) b[r] -= f * bc;
    }
  }
  // Back substitution from the last row up; the test decrements i afterwards, so the unsigned
  // index stops after row 0.
  for (std::size_t i = n; i-- > 0;) {
    double s = b[i];
    const double* row = a + i * n;
    for (std::size_t j = i + 1; j < n; ++j) s -= row[j] * b[j];
    b[i] = s / row[i];
  }
}

}  // namespace lab
