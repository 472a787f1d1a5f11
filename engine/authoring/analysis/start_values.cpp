// The start grids of the curve fits: each candidate fixes the nonlinear
// parameters (frequency and damping, or rate) and solves the rest linearly.
#include <array>
#include <cmath>
#include <numbers>

#include "authoring/analysis/curve_search.h"
#include "authoring/analysis/linear_solve.h"

namespace lab {

namespace {

// Least squares of y ≈ Σ c_k·f_k(t) for N basis functions; none when singular.
template <std::size_t N, typename Basis>
std::optional<std::array<double, N>> linear_fit(const std::vector<FitPoint>& points, Basis basis) {
  std::vector<double> a(N * N, 0.0), b(N, 0.0);
  std::array<double, N> f;
  for (const FitPoint& p : points) {
    basis(p.x, f);
    for (std::size_t i = 0; i < N; ++i) {
      b[i] += f[i] * p.y;
      for (std::size_t j = 0; j < N; ++j) a[i * N + j] += f[i] * f[j];
    }
  }
  if (!solve_linear(a, b, int(N), 1e-12)) return std::nullopt;
  std::array<double, N> c;
  for (std::size_t i = 0; i < N; ++i) c[i] = b[i];
  return c;
}

// ω0 from the zero crossings: half a period between two of them.
double crossing_frequency(const FitSample& s) {
  double mean = 0;
  for (const FitPoint& p : s.points) mean += p.y;
  mean /= double(s.points.size());
  int changes = 0;
  for (std::size_t i = 1; i < s.points.size(); ++i) {
    if ((s.points[i - 1].y - mean) * (s.points[i].y - mean) < 0) ++changes;
  }
  return (changes >= 2 ? changes : 1) * std::numbers::pi / s.span;
}

// y ≈ e^(−γt)·(a·sin ωt + b·cos ωt) + c for 21 multiples of ω0 and each
// damping γ·T of the list.
std::vector<std::vector<double>> oscillation_starts(const FitSample& s, std::span<const double> dampings, bool damped) {
  std::vector<std::vector<double>> starts;
  const double w0 = crossing_frequency(s);
  for (int i = 0; i <= 20; ++i) {
    const double w = (0.60 + 0.05 * i) * w0;
    for (double gammaT : dampings) {
      const double gamma = gammaT / s.span;
      const auto c = linear_fit<3>(s.points, [&](double t, std::array<double, 3>& f) {
        const double e = std::exp(-gamma * t);
        f = {e * std::sin(w * t), e * std::cos(w * t), 1.0};
      });
      if (!c) continue;
      const double amplitude = std::hypot((*c)[0], (*c)[1]);
      const double phase = std::atan2((*c)[1], (*c)[0]);
      if (damped) {
        starts.push_back({amplitude, gamma, w, phase, (*c)[2]});
      } else {
        starts.push_back({amplitude, w, phase, (*c)[2]});
      }
    }
  }
  return starts;
}

}  // namespace

std::vector<std::vector<double>> sine_starts(const FitSample& s) {
  constexpr double none[] = {0};
  return oscillation_starts(s, none, false);
}

std::vector<std::vector<double>> damped_sine_starts(const FitSample& s) {
  constexpr double dampings[] = {0, 0.3, 1, 2, 4, 8, 16};
  return oscillation_starts(s, dampings, true);
}

std::vector<std::vector<double>> exponential_starts(const FitSample& s) {
  std::vector<std::vector<double>> starts;
  for (double sign : {-1.0, 1.0}) {
    for (double q : {0.2, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0}) {
      const double k = sign * q / s.span;
      const auto c = linear_fit<2>(s.points, [&](double t, std::array<double, 2>& f) { f = {std::exp(k * t), 1.0}; });
      if (c) starts.push_back({(*c)[0], k, (*c)[1]});
    }
  }
  return starts;
}

}  // namespace lab
