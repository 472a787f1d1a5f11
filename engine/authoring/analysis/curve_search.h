#pragma once
// The common course of the sine, damped sine and exponential fits: thin the
// points, count time from the first one, refine a given guess, search
// starting values, refine the best ones and take the closest.
#include <optional>
#include <span>
#include <vector>

#include "authoring/analysis/fit_quality.h"

namespace lab {

// The points a curve fit works on: every ⌊n/400⌋-th of n ≥ 400 points,
// with time counted from the first one (t0), up to `span`.
struct FitSample {
  std::vector<FitPoint> points;
  double t0 = 0;
  double span = 0;
};

std::optional<FitSample> fit_sample(std::span<const FitPoint> points);

struct CurveSearch {
  FitModel model;
  int parameterCount;
  std::size_t minimumPoints;
  void (*fromOrigin)(std::span<double> p, double t0);  // parameters for time counted from t0
  // Starting values found from the sample's shape.
  std::vector<std::vector<double>> (*startValues)(const FitSample& sample);
  std::size_t refinedStarts;  // how many of the best starting values are refined
  void (*normalise)(std::span<double> p);  // may be null
};

// The fitted parameters for the points' own time origin; none when no
// candidate gives a finite fit.
std::optional<std::vector<double>> search_curve(const CurveSearch& curve, std::span<const FitPoint> points,
                                                std::span<const double> guess, bool search);

// Starting values of a sine (damped: with a range of dampings) from the
// sign changes of the sample about its mean, each solved linearly.
std::vector<std::vector<double>> sine_starts(const FitSample& sample);
std::vector<std::vector<double>> damped_sine_starts(const FitSample& sample);

// Starting values of an exponential over a range of rates, each solved linearly.
std::vector<std::vector<double>> exponential_starts(const FitSample& sample);

}  // namespace lab
