/*
 * Sums squared residuals and relates them to the spread of y about its mean.
 */
#include "authoring/analysis/fit_quality.h"

namespace lab {

double squared_residuals(std::span<const FitPoint> points, FitModel model, std::span<const double> parameters) {
  double sum = 0;
  for (const FitPoint& p : points) {
    const double r = p.y - model(parameters, p.x);
    sum += r * r;
  }
  return sum;
}

double r_squared(std::span<const FitPoint> points, FitModel model, std::span<const double> parameters) {
  if (points.empty()) return 0;
  double mean = 0;
  for (const FitPoint& p : points) mean += p.y;
  mean /= double(points.size());
  double total = 0;
  for (const FitPoint& p : points) total += (p.y - mean) * (p.y - mean);
  const double residual = squared_residuals(points, model, parameters);
  // For y = 1, 2, 3 the total is 2, so a residual of 0.5 gives 0.75. A model worse than the mean
  // gives a negative value.
  if (total > 1e-18) return 1 - residual / total;
  return residual < 1e-18 ? 1 : 0;
}

}  // namespace lab
