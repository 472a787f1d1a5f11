/*
 * Finds parameters by refining candidates on a thinned sample and keeping the one with the least
 * squared residual. The sample counts x from its first point, so a caller's guess is shifted to
 * that origin on the way in and the winner is shifted back on the way out. Start values are ranked
 * by their raw residual before the costlier refinement.
 */
#include "authoring/analysis/curve_search.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "authoring/analysis/levenberg_marquardt.h"

namespace lab {

namespace {

constexpr std::size_t kThinnedPoints = 400;
constexpr int kGuessIterations = 12;
constexpr int kSearchIterations = 60;

bool all_finite(std::span<const double> p) {
  return std::all_of(p.begin(), p.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

std::optional<FitSample> fit_sample(std::span<const FitPoint> points) {
  if (points.empty()) return std::nullopt;
  // Integer division: 1000 points give a stride of 2 and 500 samples, while 799 still give 1 and
  // keep them all. The last point may be skipped.
  const std::size_t stride = points.size() >= kThinnedPoints ? points.size() / kThinnedPoints : 1;
  FitSample s;
  s.t0 = points.front().x;
  s.points.reserve(points.size() / stride + 1);
  for (std::size_t i = 0; i < points.size(); i += stride) s.points.push_back({points[i].x - s.t0, points[i].y});
  s.span = s.points.back().x;
  // Written as a negation so that NaN is refused too. Points whose last sample does not lie after
  // the first give no fit.
  if (!(s.span > 0)) return std::nullopt;
  return s;
}

std::optional<std::vector<double>> search_curve(const CurveSearch& curve, std::span<const FitPoint> points,
                                                std::span<const double> guess, bool search) {
  if (points.size() < curve.minimumPoints) return std::nullopt;
  const std::optional<FitSample> sample = fit_sample(points);
  if (!sample) return std::nullopt;
  const std::span<const FitPoint> used(sample->points);

  std::optional<std::vector<double>> best;
  double bestResidual = 0;
  // The strict comparison lets the earlier candidate win a tie, so a refined guess is kept over an
  // equally close searched start.
  const auto consider = [&](std::vector<double> p, double residual) {
    if (!std::isfinite(residual) || !all_finite(p)) return;
    if (!best || residual < bestResidual) {
      best = std::move(p);
      bestResidual = residual;
    }
  };

  // A guess of the wrong length or with a non-finite value is ignored, which makes the search run
  // even when it was not asked for.
  const bool guessed = guess.size() == std::size_t(curve.parameterCount) && all_finite(guess);
  if (guessed) {
    std::vector<double> p(guess.begin(), guess.end());
    curve.fromOrigin(p, sample->t0);
    const double residual = refine_levenberg_marquardt(used, curve.model, p, kGuessIterations);
    consider(std::move(p), residual);
  }
  if (!guessed || search) {
    std::vector<std::pair<double, std::vector<double>>> ranked;
    for (std::vector<double>& p : curve.startValues(*sample)) {
      const double residual = squared_residuals(used, curve.model, p);
      // Non-finite residuals must go before the sort, as a NaN would break the ordering its
      // comparison relies on.
      if (std::isfinite(residual) && all_finite(p)) ranked.emplace_back(residual, std::move(p));
    }
    // Stable, so that equal residuals keep the order the starts were tried in.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (ranked.size() > curve.refinedStarts) ranked.resize(curve.refinedStarts);
    for (auto& [residual, p] : ranked) {
      const double refined = refine_levenberg_marquardt(used, curve.model, p, kSearchIterations);
      consider(std::move(p), refined);
    }
  }
  if (!best) return std::nullopt;
  // The shift back has to come before normalising, because it moves the phase by ω·t0 and can push
  // it out of range. Its exponential can also overflow, hence the last finite check.
  curve.fromOrigin(*best, -sample->t0);
  if (curve.normalise) curve.normalise(*best);
  if (!all_finite(*best)) return std::nullopt;
  return best;
}

}  // namespace lab
