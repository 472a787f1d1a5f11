/*
 * Chooses the fitting method for a curve kind and checks what comes back. Lines and parabolas are
 * solved directly as polynomials, while the other kinds go through search_curve with a table entry
 * describing their model. Either way the parameters must be finite before R² is worked out, and R²
 * must be finite before a fit is returned. Evaluating a fitted curve later uses the same
 * kind-to-model mapping.
 */
#include "authoring/analysis/curve_fit.h"

#include <cmath>
#include <limits>

#include "authoring/analysis/curve_models.h"
#include "authoring/analysis/curve_search.h"
#include "authoring/analysis/polynomial_fit.h"

namespace lab {

namespace {

double polynomial_model(std::span<const double> p, double x) { return polynomial_value(p, x); }

// In order: model, parameter count, fewest points accepted, origin shift, starting values, how
// many starts are refined, and normal form. The parameter count here must agree with
// fit_parameter_count.
const CurveSearch kSine{sine_model, 4, 5, sine_from_origin, sine_starts, 1, normalise_sine};
const CurveSearch kDampedSine{damped_sine_model, 5, 6, damped_sine_from_origin, damped_sine_starts, 1,
                              normalise_damped_sine};
const CurveSearch kExponential{exponential_model, 3, 5, exponential_from_origin, exponential_starts, 2, nullptr};

FitModel model_of(FitKind kind) {
  switch (kind) {
    case FitKind::line:
    case FitKind::parabola: return polynomial_model;
    case FitKind::sine: return sine_model;
    case FitKind::dampedSine: return damped_sine_model;
    case FitKind::exponential: return exponential_model;
    case FitKind::none: break;
  }
  return nullptr;
}

}  // namespace

// The range check comes before the cast, so a number outside 1 to 5 never becomes an unnamed enum
// value.
FitKind fit_kind(int number) {
  return number >= 1 && number <= 5 ? static_cast<FitKind>(number) : FitKind::none;
}

int fit_parameter_count(FitKind kind) {
  switch (kind) {
    case FitKind::line: return 2;
    case FitKind::parabola: return 3;
    case FitKind::sine: return 4;
    case FitKind::dampedSine: return 5;
    case FitKind::exponential: return 3;
    case FitKind::none: break;
  }
  return 0;
}

double fit_value(FitKind kind, std::span<const double> parameters, double x) {
  const FitModel model = model_of(kind);
  if (!model || parameters.size() < std::size_t(fit_parameter_count(kind))) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  // Surplus parameters are cut off, so the model sees exactly as many as it reads by index.
  return model(parameters.first(std::size_t(fit_parameter_count(kind))), x);
}

std::optional<CurveFit> fit_curve(FitKind kind, std::span<const FitPoint> points, std::span<const double> guess,
                                  bool search) {
  // A sample that is not a number would spoil every sum: it is left out.
  std::vector<FitPoint> finite;
  finite.reserve(points.size());
  for (const FitPoint& p : points) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) finite.push_back(p);
  }
  std::optional<std::vector<double>> parameters;
  switch (kind) {
    // The polynomial fits need no starting values, so guess and search have no effect on them.
    case FitKind::line: parameters = fit_polynomial(finite, 1); break;
    case FitKind::parabola: parameters = fit_polynomial(finite, 2); break;
    case FitKind::sine: parameters = search_curve(kSine, finite, guess, search); break;
    case FitKind::dampedSine: parameters = search_curve(kDampedSine, finite, guess, search); break;
    case FitKind::exponential: parameters = search_curve(kExponential, finite, guess, search); break;
    // Leaving here keeps the null model of this kind from reaching r_squared, which calls the
    // model without checking it.
    case FitKind::none: return std::nullopt;
  }
  if (!parameters) return std::nullopt;
  for (double p : *parameters) {
    if (!std::isfinite(p)) return std::nullopt;
  }
  // Measured on all the finite points, even where the search itself worked on a thinned sample, so
  // the value describes the whole graph.
  const double r2 = r_squared(finite, model_of(kind), *parameters);
  if (!std::isfinite(r2)) return std::nullopt;
  return CurveFit{kind, std::move(*parameters), r2};
}

}  // namespace lab
