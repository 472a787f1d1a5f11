#pragma once
// Levenberg–Marquardt refinement of a curve's parameters, with a
// forward-difference Jacobian, as the curve fits use it.
#include <span>
#include <vector>

#include "authoring/analysis/fit_quality.h"

namespace lab {

// Refines `parameters` in place by at most `iterations` accepted steps and
// returns their sum of squared residuals over the points. A step is kept
// only when it lowers that sum to a finite value; eight rejected tries in a
// row end the refinement with the last accepted parameters.
double refine_levenberg_marquardt(std::span<const FitPoint> points, FitModel model, std::vector<double>& parameters,
                                  int iterations);

}  // namespace lab
