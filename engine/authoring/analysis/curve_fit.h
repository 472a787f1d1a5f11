#pragma once
// Fitting a curve to a graph's points: lines and parabolas by least squares,
// sines, damped sines and exponentials by searched starting values refined
// with Levenberg–Marquardt. Every fit reports its coefficient of
// determination R².
#include <optional>
#include <span>
#include <vector>

namespace lab {

// The curve models, numbered as lab_fit takes them; any other number is none.
enum class FitKind : int {
  none = 0,
  line = 1,         // y = c0 + c1·x                  : c0, c1
  parabola = 2,     // y = c0 + c1·x + c2·x²          : c0, c1, c2
  sine = 3,         // y = A·sin(ω·x + φ) + c          : A, ω, φ, c
  dampedSine = 4,   // y = A·e^(−γ·x)·sin(ω·x + φ) + c : A, γ, ω, φ, c
  exponential = 5,  // y = A·e^(k·x) + c               : A, k, c
};

FitKind fit_kind(int number);

// How many parameters the model has (0 for none).
int fit_parameter_count(FitKind kind);

struct FitPoint {
  double x = 0;
  double y = 0;
};

struct CurveFit {
  FitKind kind = FitKind::none;
  std::vector<double> parameters;  // in the model's order
  double rSquared = 0;
};

// Fits `kind` to the points. Points with a non-finite coordinate are left
// out; the minimum counts apply to the points that remain. `guess`, when it
// holds a full parameter set, is refined first; with `search` the starting
// values are searched as well (without a guess they always are). None when
// no fit can be made; a fit is never returned with a non-finite parameter
// or R².
std::optional<CurveFit> fit_curve(FitKind kind, std::span<const FitPoint> points, std::span<const double> guess = {},
                                  bool search = false);

// The model's value at x (NaN for none or too few parameters).
double fit_value(FitKind kind, std::span<const double> parameters, double x);

}  // namespace lab
