#pragma once
// How well a model follows the points: the sum of squared residuals and the
// coefficient of determination R².
#include <span>

#include "authoring/analysis/curve_fit.h"

namespace lab {

// A model's value at x for its parameters.
using FitModel = double (*)(std::span<const double> parameters, double x);

double squared_residuals(std::span<const FitPoint> points, FitModel model, std::span<const double> parameters);

// 1 − SS_res/SS_tot; for points with no spread in y (SS_tot ≤ 1e-18), 1
// when the model meets them (SS_res < 1e-18) and 0 when not.
double r_squared(std::span<const FitPoint> points, FitModel model, std::span<const double> parameters);

}  // namespace lab
