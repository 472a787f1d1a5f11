/*
 * Checks fit_curve and series_statistic against data computed from formulas whose parameters are
 * known. fit_cases and statistic_cases build the two tables, with sampled and timed as sources of
 * points, and run_analysis_cases evaluates every entry and returns one outcome for each, fits
 * first. A failed case is reported as text in its outcome and does not stop the ones after it, so
 * the caller has to look through the whole list.
 */
#pragma once
// The table of fit and statistic cases, run by the native suite and, for
// the wasm build, by tests/wasm/analysis_cases.cpp under node: data made
// from known curves, with the parameters and R² each fit must find, or
// that no fit is made.
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "authoring/analysis/curve_fit.h"
#include "authoring/analysis/series_statistics.h"

namespace lab::test {

struct AnalysisOutcome {
  std::string name;
  std::string failure;  // empty when the case passed
};

// Spaces n points evenly with both ends included: 0 to 4 with n = 9 steps by 0.5. n must be at
// least 2, since the spacing divides by n − 1.
inline std::vector<FitPoint> sampled(double from, double to, int n, const std::function<double(double)>& f) {
  std::vector<FitPoint> out;
  for (int i = 0; i < n; ++i) {
    const double x = from + (to - from) * i / (n - 1);
    out.push_back({x, f(x)});
  }
  return out;
}

inline std::vector<TimedValue> timed(double from, double to, int n, const std::function<double(double)>& f) {
  std::vector<TimedValue> out;
  for (const FitPoint& p : sampled(from, to, n, f)) out.push_back({p.x, p.y});
  return out;
}

// The table fills these fields by position, so a new field belongs at the end, with a default, to
// leave the present rows valid.
struct FitCase {
  std::string name;
  FitKind kind;
  std::vector<FitPoint> points;
  std::vector<double> expected;  // empty: no fit
  double tolerance = 1e-6;       // on each parameter
  double minimumR2 = 0.999999;
  // Handed to fit_curve; one case gives start values close to the true ones and the others leave
  // it empty.
  std::vector<double> guess = {};
  // No row sets this, so each fit runs with false.
  bool search = false;
};

inline std::vector<FitCase> fit_cases() {
  using std::numbers::pi;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Sine parameters are listed as amplitude, angular frequency, phase and offset, so this curve is
  // {2, 3, 0.5, 1}.
  const auto sine = [](double t) { return 2 * std::sin(3 * t + 0.5) + 1; };
  // Nine good points with bad ones added at both ends, covering NaN in x, NaN in y and an infinite
  // y; the fit must still give 1 and 2.
  std::vector<FitPoint> withHoles = sampled(0, 4, 9, [](double x) { return 1 + 2 * x; });
  withHoles.push_back({nan, 3});
  withHoles.push_back({2, inf});
  withHoles.insert(withHoles.begin(), {1, nan});
  // The projectile is written around t = 100 and expands to 10 − 500 − 49050 = −49540, 5 + 981 =
  // 986 and −4.905. The sine with factor −2 equals one of amplitude 2 with its phase lowered by π,
  // hence 0.5 − π.
  return {
      {"a line through two points", FitKind::line, {{0, 1}, {2, 5}}, {1, 2}, 1e-12, 1},
      {"a line through one point is no fit", FitKind::line, {{1, 1}}, {}},
      {"points of equal x give no line", FitKind::line, {{2, 1}, {2, 3}, {2, 5}}, {}},
      {"points of equal x give no parabola", FitKind::parabola, {{2, 1}, {2, 3}, {2, 5}, {2, 6}}, {}},
      {"a parabola needs three points", FitKind::parabola, {{0, 1}, {1, 2}}, {}},
      {"the parabola of a projectile",
       FitKind::parabola,
       sampled(100, 102, 241, [](double t) { return 10 + 5 * (t - 100) - 4.905 * (t - 100) * (t - 100); }),
       {10 - 500 - 49050, 5 + 981, -4.905},
       1e-5},
      {"samples that are not numbers are left out of a line", FitKind::line, withHoles, {1, 2}, 1e-9},
      {"only samples that are not numbers: no fit", FitKind::line, {{nan, 1}, {2, inf}, {nan, nan}}, {}},
      {"a sine over several periods, thinned from 1000 points",
       FitKind::sine, sampled(0, 10, 1000, sine), {2, 3, 0.5, 1}, 1e-6},
      {"a sine that would have a negative amplitude is turned by π",
       FitKind::sine,
       sampled(0, 10, 300, [](double t) { return -2 * std::sin(3 * t + 0.5) + 1; }),
       {2, 3, 0.5 - pi, 1},
       1e-6},
      {"a sine refined from a guess alone, with time not starting at 0",
       FitKind::sine, sampled(5, 12, 200, sine), {2, 3, 0.5, 1}, 1e-6, 0.999999, {1.8, 2.9, 0.6, 0.9}},
      {"a sine needs five points", FitKind::sine, sampled(0, 2, 4, sine), {}},
      {"a damped sine",
       FitKind::dampedSine,
       sampled(0, 8, 300, [](double t) { return 1.5 * std::exp(-0.3 * t) * std::sin(4 * t + 1) + 0.2; }),
       {1.5, 0.3, 4, 1, 0.2},
       1e-6},
      {"a damped sine needs six points", FitKind::dampedSine, sampled(0, 2, 5, sine), {}},
      {"exponential decay",
       FitKind::exponential, sampled(0, 6, 200, [](double t) { return 3 * std::exp(-0.7 * t) + 0.5; }), {3, -0.7, 0.5},
       1e-6},
      {"exponential growth seen from t = 2",
       FitKind::exponential, sampled(2, 4, 100, [](double t) { return 0.5 * std::exp(1.2 * t) - 1; }),
       {0.5, 1.2, -1}, 1e-6},
      {"an exponential needs five points", FitKind::exponential, sampled(0, 1, 4, [](double t) { return t; }), {}},
      {"kind 0 is no fit", FitKind::none, sampled(0, 1, 10, [](double t) { return t; }), {}},
  };
}

struct StatisticCase {
  std::string name;
  Statistic statistic;
  std::vector<TimedValue> samples;
  std::optional<double> expected;
  double tolerance = 1e-9;
  std::optional<double> time = std::nullopt;
  // Follows `time` by position, so rows that set it write std::nullopt for `time` first.
  std::optional<double> firstContact = std::nullopt;
};

inline std::vector<StatisticCase> statistic_cases() {
  using std::numbers::pi;
  // Samples every 0.1, rising from −1 to 5. At t = 1.05 the value lies halfway between 2 and 2.3,
  // so 2.15 is expected.
  const auto line = timed(0, 2, 21, [](double t) { return 3 * t - 1; });
  // A wave whose small ripples near its top do not count as maxima of their own.
  const auto rippled = [](double t) { return std::sin(2 * pi * t) + 0.05 * std::sin(2 * pi * 9 * t); };
  // The one-maximum case stops at t = 0.9, after the crest at 0.25 and before the next at 1.25, so
  // there is no pair to measure. In the rippled wave a fifth of the range is about 0.42, well
  // above the ripples' swing of 0.1, so one maximum counts per period.
  return {
      {"maximum", Statistic::maximum, line, 5.0},
      {"minimum", Statistic::minimum, line, -1.0},
      {"final", Statistic::final, line, 5.0},
      {"value at a time between samples", Statistic::valueAtTime, line, 2.15, 1e-12, 1.05},
      {"value at a time outside the samples", Statistic::valueAtTime, line, std::nullopt, 0, 2.5},
      {"value at the first contact", Statistic::atFirstContact, line, 0.5, 1e-12, std::nullopt, 0.5},
      {"value at a first contact that never came", Statistic::atFirstContact, line, std::nullopt},
      {"first contact time", Statistic::firstContactTime, line, 0.75, 0, std::nullopt, 0.75},
      {"the period of sin(2πt)", Statistic::period, timed(0, 5, 601, [](double t) { return std::sin(2 * pi * t); }),
       1.0, 1e-5},
      {"the period of a wave with ripples", Statistic::period, timed(0, 4, 2001, rippled), 1.0, 2e-3},
      {"one maximum has no period", Statistic::period,
       timed(0, 0.9, 100, [](double t) { return std::sin(2 * pi * t); }), std::nullopt},
      {"a flat signal has no period", Statistic::period, timed(0, 1, 50, [](double) { return 2.0; }), std::nullopt},
      {"no samples, no maximum", Statistic::maximum, {}, std::nullopt},
  };
}

// The allowed error grows with the wanted value once that exceeds 1 in magnitude: at 1e-5, −49540
// may be off by about 0.5, while 0.2 may be off by 0.00001. The negated test makes a NaN fail.
inline std::string compare(const std::vector<double>& got, const std::vector<double>& want, double tolerance) {
  if (got.size() != want.size()) return "got " + std::to_string(got.size()) + " parameters";
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (!(std::fabs(got[i] - want[i]) <= tolerance * std::max(1.0, std::fabs(want[i])))) {
      return "parameter " + std::to_string(i) + " is " + std::to_string(got[i]) + ", not " + std::to_string(want[i]);
    }
  }
  return "";
}

inline std::vector<AnalysisOutcome> run_analysis_cases() {
  std::vector<AnalysisOutcome> out;
  for (const FitCase& c : fit_cases()) {
    const std::optional<CurveFit> fit = fit_curve(c.kind, c.points, c.guess, c.search);
    std::string failure;
    if (c.expected.empty()) {
      if (fit) failure = "a fit was made";
    } else if (!fit) {
      failure = "no fit";
    } else {
      failure = compare(fit->parameters, c.expected, c.tolerance);
      // R² is looked at only once the parameters agree. The upper limit leaves room for rounding
      // just above 1, and a minimum of 1, as for the line through two points, accepts nothing
      // below it.
      if (failure.empty() && !(fit->rSquared >= c.minimumR2 && fit->rSquared <= 1 + 1e-12)) {
        failure = "R² is " + std::to_string(fit->rSquared);
      }
    }
    out.push_back({"fit: " + c.name, failure});
  }
  for (const StatisticCase& c : statistic_cases()) {
    const std::optional<double> v = series_statistic(c.statistic, c.samples, c.time, c.firstContact);
    std::string failure;
    // At most one of these three tests can hold; none expected and none given passes.
    if (!c.expected && v) failure = "gave " + std::to_string(*v);
    if (c.expected && !v) failure = "gave none";
    if (c.expected && v && !(std::fabs(*v - *c.expected) <= c.tolerance)) {
      failure = "gave " + std::to_string(*v) + ", not " + std::to_string(*c.expected);
    }
    out.push_back({"statistic: " + c.name, failure});
  }
  return out;
}

}  // namespace lab::test
