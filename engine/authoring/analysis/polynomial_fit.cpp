/*
 * Fits a polynomial by building the normal equations from power sums in a shifted and scaled x,
 * solving them through solve_linear, and expanding the solution back to powers of the plain x, the
 * form that polynomial_value evaluates.
 */
#include "authoring/analysis/polynomial_fit.h"

#include <algorithm>
#include <cmath>

#include "authoring/analysis/linear_solve.h"

namespace lab {

namespace {

// Dividing at each step keeps the product a whole number: C(5, 2) goes 1, 4, 10.
double binomial(int n, int k) {
  double c = 1;
  for (int i = 1; i <= k; ++i) c = c * double(n - k + i) / double(i);
  return c;
}

}  // namespace

double polynomial_value(std::span<const double> c, double x) {
  double v = 0;
  for (std::size_t i = c.size(); i-- > 0;) v = v * x + c[i];
  return v;
}

std::optional<std::vector<double>> fit_polynomial(std::span<const FitPoint> points, int degree) {
  const int terms = degree + 1;
  if (degree < 0 || points.size() < std::size_t(terms)) return std::nullopt;
  // u = (x − mean)/s keeps the powers of u near 1, so the sums stay well
  // conditioned whatever the x range.
  double mean = 0;
  for (const FitPoint& p : points) mean += p.x;
  mean /= double(points.size());
  double s = 0;
  for (const FitPoint& p : points) s = std::max(s, std::fabs(p.x - mean));
  if (!(s > 1e-12)) return std::nullopt;

  // Entry (row, col) of the normal matrix is the sum of u^(row + col), so 2·degree + 1 sums fill
  // it: five for the nine entries of a parabola.
  std::vector<double> powerSums(std::size_t(2 * degree + 1), 0.0);
  std::vector<double> b(std::size_t(terms), 0.0);
  for (const FitPoint& p : points) {
    const double u = (p.x - mean) / s;
    double power = 1;
    for (int k = 0; k <= 2 * degree; ++k) {
      powerSums[std::size_t(k)] += power;
      if (k < terms) b[std::size_t(k)] += p.y * power;
      power *= u;
    }
  }
  std::vector<double> a(std::size_t(terms * terms));
  for (int row = 0; row < terms; ++row) {
    for (int col = 0; col < terms; ++col) a[std::size_t(row * terms + col)] = powerSums[std::size_t(row + col)];
  }
  if (!solve_linear(a, b, terms, 1e-12)) return std::nullopt;

  // Σ_j b_j·((x − mean)/s)^j expanded in powers of x.
  std::vector<double> c(std::size_t(terms), 0.0);
  // Through (0, 1) and (2, 5) the mean and s are both 1 and b is {3, 2}, so c0 = 3 − 2 = 1 and c1
  // = 2.
  for (int k = 0; k < terms; ++k) {
    for (int j = k; j < terms; ++j) {
      c[std::size_t(k)] += b[std::size_t(j)] * std::pow(s, -j) * binomial(j, k) * std::pow(-mean, j - k);
    }
  }
  return c;
}

}  // namespace lab
