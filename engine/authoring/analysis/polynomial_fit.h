#pragma once
// Least-squares polynomials (the line and the parabola) through the normal
// equations in a normalised x.
#include <optional>
#include <span>
#include <vector>

#include "authoring/analysis/curve_fit.h"

namespace lab {

// Coefficients c0 ... c_degree of x^0 ... x^degree; none with fewer than
// degree + 1 points, all x equal, or a singular system.
std::optional<std::vector<double>> fit_polynomial(std::span<const FitPoint> points, int degree);

// Horner's rule.
double polynomial_value(std::span<const double> coefficients, double x);

}  // namespace lab
