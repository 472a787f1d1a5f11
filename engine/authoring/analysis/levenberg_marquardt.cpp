/*
 * Improves a parameter set in place by damped least-squares steps and returns its sum of squared
 * residuals. Each round builds the normal equations at the current parameters, then tries steps
 * with rising damping until one lowers the residual. Parameters are overwritten only by such a
 * step, so the result is never worse than the start. Rounds end at the iteration limit, when no
 * step helps, or when the gain becomes negligible.
 */
#include "authoring/analysis/levenberg_marquardt.h"

#include <algorithm>
#include <cmath>

#include "authoring/analysis/linear_solve.h"

namespace lab {

namespace {

constexpr double kStartDamping = 0.001;
constexpr double kSmallestDamping = 1e-12;
constexpr double kSmallDiagonal = 1e-12;
constexpr double kRelativeStep = 1e-7;
constexpr double kSmallestGain = 1e-12;
constexpr int kRejectionsInARow = 8;

// JᵀJ and Jᵀr of the residuals r = y − f at p, J = ∂f/∂p by forward differences.
void normal_equations(std::span<const FitPoint> points, FitModel model, const std::vector<double>& p,
                      std::vector<double>& jtj, std::vector<double>& jtr) {
  const std::size_t m = p.size();
  jtj.assign(m * m, 0.0);
  jtr.assign(m, 0.0);
  std::vector<double> shifted = p;
  std::vector<double> row(m);
  std::vector<double> steps(m);
  // The step follows the parameter's size, with a floor so that a parameter of 0 still moves by
  // 1e-10 and the division below stays defined.
  for (std::size_t j = 0; j < m; ++j) steps[j] = std::max(std::fabs(p[j]), 0.001) * kRelativeStep;
  for (const FitPoint& pt : points) {
    const double f = model(p, pt.x);
    for (std::size_t j = 0; j < m; ++j) {
      shifted[j] = p[j] + steps[j];
      row[j] = (model(shifted, pt.x) - f) / steps[j];
      // Restored at once so that the next column varies one parameter alone.
      shifted[j] = p[j];
    }
    const double r = pt.y - f;
    for (std::size_t i = 0; i < m; ++i) {
      jtr[i] += row[i] * r;
      for (std::size_t j = 0; j < m; ++j) jtj[i * m + j] += row[i] * row[j];
    }
  }
}

}  // namespace

double refine_levenberg_marquardt(std::span<const FitPoint> points, FitModel model, std::vector<double>& p,
                                  int iterations) {
  const std::size_t m = p.size();
  double current = squared_residuals(points, model, p);
  if (!std::isfinite(current) || m == 0) return current;
  double lambda = kStartDamping;
  std::vector<double> jtj, jtr, a, step, trial;
  for (int iteration = 0; iteration < iterations; ++iteration) {
    normal_equations(points, model, p, jtj, jtr);
    bool accepted = false;
    double next = current;
    for (int rejected = 0; rejected < kRejectionsInARow && !accepted;) {
      // The matrix is rebuilt from jtj for every try; otherwise the damping of rejected tries
      // would pile up on the diagonal.
      a = jtj;
      for (std::size_t i = 0; i < m; ++i) {
        const double d = jtj[i * m + i];
        // A parameter with almost no influence has a near-zero diagonal, so a fixed small amount
        // is added in place of a share of it.
        a[i * m + i] += d > kSmallDiagonal ? lambda * d : lambda * kSmallDiagonal;
      }
      step = jtr;
      // step goes in as the right-hand side and holds the solution afterwards. An unsolvable
      // system raises the damping tenfold, a step that doesn't help fourfold: eight of the latter
      // take 0.001 to about 65.5.
      if (!solve_linear(a, step, int(m), 0.0)) {
        lambda *= 10;
        ++rejected;
        continue;
      }
      trial = p;
      for (std::size_t i = 0; i < m; ++i) trial[i] += step[i];
      next = squared_residuals(points, model, trial);
      if (std::isfinite(next) && next < current) {
        accepted = true;
      } else {
        lambda *= 4;
        ++rejected;
      }
    }
    if (!accepted) break;
    // Must be computed before current is replaced; the floor avoids 0/0.
    const double gain = (current - next) / std::max(current, 1e-300);
    p = trial;
    current = next;
    if (gain <= kSmallestGain) break;
    // Success lowers the damping, allowing longer steps next round, but never to zero, from which
    // multiplying could not raise it again.
    lambda = std::max(lambda / 3, kSmallestDamping);
  }
  return current;
}

}  // namespace lab
