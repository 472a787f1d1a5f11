#pragma once
// An adaptive Runge–Kutta integrator (Dormand–Prince 5(4)) for the theory
// models: steps no longer than a given maximum, each checked against its
// embedded fourth-order estimate.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace lab {

template <std::size_t N>
using OdeState = std::array<double, N>;

// Advances `y` from t0 to t1 under dy/dt = f(t, y). `step` carries the
// step size from one call to the next. Gives up (false) on a state that is
// no longer finite or a step that shrinks to nothing.
template <std::size_t N, typename F>
bool integrate(OdeState<N>& y, double t0, double t1, double maxStep, double& step, F&& f) {
  constexpr double c2 = 1.0 / 5, c3 = 3.0 / 10, c4 = 4.0 / 5, c5 = 8.0 / 9;
  constexpr double a21 = 1.0 / 5;
  constexpr double a31 = 3.0 / 40, a32 = 9.0 / 40;
  constexpr double a41 = 44.0 / 45, a42 = -56.0 / 15, a43 = 32.0 / 9;
  constexpr double a51 = 19372.0 / 6561, a52 = -25360.0 / 2187, a53 = 64448.0 / 6561, a54 = -212.0 / 729;
  constexpr double a61 = 9017.0 / 3168, a62 = -355.0 / 33, a63 = 46732.0 / 5247, a64 = 49.0 / 176,
                   a65 = -5103.0 / 18656;
  constexpr double b1 = 35.0 / 384, b3 = 500.0 / 1113, b4 = 125.0 / 192, b5 = -2187.0 / 6784, b6 = 11.0 / 84;
  // Fifth-order weights minus the embedded fourth-order ones.
  constexpr double e1 = 71.0 / 57600, e3 = -71.0 / 16695, e4 = 71.0 / 1920, e5 = -17253.0 / 339200, e6 = 22.0 / 525,
                   e7 = -1.0 / 40;
  constexpr double kTolerance = 1e-10;

  double t = t0;
  if (!(step > 0)) step = maxStep;
  OdeState<N> k1, k2, k3, k4, k5, k6, k7, s, next;
  while (t < t1) {
    const double h = std::min({step, maxStep, t1 - t});
    if (!(h > 1e-15 * std::max(1.0, std::fabs(t1)))) return t1 - t <= 1e-12 * std::max(1.0, std::fabs(t1));
    f(t, y, k1);
    for (std::size_t i = 0; i < N; ++i) s[i] = y[i] + h * (a21 * k1[i]);
    f(t + c2 * h, s, k2);
    for (std::size_t i = 0; i < N; ++i) s[i] = y[i] + h * (a31 * k1[i] + a32 * k2[i]);
    f(t + c3 * h, s, k3);
    for (std::size_t i = 0; i < N; ++i) s[i] = y[i] + h * (a41 * k1[i] + a42 * k2[i] + a43 * k3[i]);
    f(t + c4 * h, s, k4);
    for (std::size_t i = 0; i < N; ++i) s[i] = y[i] + h * (a51 * k1[i] + a52 * k2[i] + a53 * k3[i] + a54 * k4[i]);
    f(t + c5 * h, s, k5);
    for (std::size_t i = 0; i < N; ++i) {
      s[i] = y[i] + h * (a61 * k1[i] + a62 * k2[i] + a63 * k3[i] + a64 * k4[i] + a65 * k5[i]);
    }
    f(t + h, s, k6);
    for (std::size_t i = 0; i < N; ++i) next[i] = y[i] + h * (b1 * k1[i] + b3 * k3[i] + b4 * k4[i] + b5 * k5[i] + b6 * k6[i]);
    f(t + h, next, k7);
    double error = 0;
    for (std::size_t i = 0; i < N; ++i) {
      const double e = h * (e1 * k1[i] + e3 * k3[i] + e4 * k4[i] + e5 * k5[i] + e6 * k6[i] + e7 * k7[i]);
      const double scale = kTolerance * (1 + std::max(std::fabs(y[i]), std::fabs(next[i])));
      error = std::max(error, std::fabs(e) / scale);
    }
    if (!std::isfinite(error)) return false;
    if (error <= 1) {
      t += h;
      y = next;
    }
    // The usual step-size rule, kept within a factor of 5 either way.
    const double factor = error > 0 ? 0.9 * std::pow(error, -0.2) : 5.0;
    step = h * std::clamp(factor, 0.2, 5.0);
  }
  return true;
}

}  // namespace lab
