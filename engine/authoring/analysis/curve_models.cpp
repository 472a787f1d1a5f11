/*
 * Evaluates the three non-polynomial curves and rewrites their parameters without changing the
 * curve itself. Parameters are read by fixed position, so the callers must pass full sets in the
 * model's order.
 */
#include "authoring/analysis/curve_models.h"

#include <cmath>
#include <numbers>

namespace lab {

double sine_model(std::span<const double> p, double x) { return p[0] * std::sin(p[1] * x + p[2]) + p[3]; }

double damped_sine_model(std::span<const double> p, double x) {
  return p[0] * std::exp(-p[1] * x) * std::sin(p[2] * x + p[3]) + p[4];
}

double exponential_model(std::span<const double> p, double x) { return p[0] * std::exp(p[1] * x) + p[2]; }

// From ω·(x + t0) + φ = ω·x + (φ + ω·t0); calling it with −t0 undoes the shift.
void sine_from_origin(std::span<double> p, double t0) { p[2] += p[1] * t0; }

void damped_sine_from_origin(std::span<double> p, double t0) {
  p[0] *= std::exp(-p[1] * t0);
  p[3] += p[2] * t0;
}

void exponential_from_origin(std::span<double> p, double t0) { p[0] *= std::exp(p[1] * t0); }

namespace {

// Amplitude, angular frequency and phase at a, w, phi of the parameters.
void normalise(std::span<double> p, int a, int w, int phi) {
  constexpr double pi = std::numbers::pi;
  // Uses sin(−θ) = −sin θ, then sin(θ + π) = −sin θ. With A = 2, ω = −3, φ = 1 this step gives A =
  // −2, ω = 3, φ = −1, and the next gives A = 2, φ = π − 1.
  if (p[w] < 0) {
    p[w] = -p[w];
    p[phi] = -p[phi];
    p[a] = -p[a];
  }
  if (p[a] < 0) {
    p[a] = -p[a];
    p[phi] += pi;
  }
  double phase = std::remainder(p[phi], 2 * pi);  // in [−π, π]
  if (phase <= -pi) phase += 2 * pi;
  p[phi] = phase;
}

}  // namespace

void normalise_sine(std::span<double> p) { normalise(p, 0, 1, 2); }
void normalise_damped_sine(std::span<double> p) { normalise(p, 0, 2, 3); }

}  // namespace lab
