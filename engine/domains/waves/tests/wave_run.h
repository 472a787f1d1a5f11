#pragma once
// Running strings and tanks in the tests: to a time, and the largest
// displacement of every point over the last period (the standing pattern).
#include <algorithm>
#include <cmath>
#include <vector>

#include "domains/waves/ripple_tank.h"
#include "domains/waves/string.h"

namespace lab::waves::test {

template <typename S>
void run_until(S& s, double t, void (*step)(S&)) {
  while (s.time + s.dt <= t + 1e-12) step(s);
}

// max |value| of every point while the state runs on for `window` seconds.
template <typename S, typename Field>
std::vector<double> envelope(S& s, double window, void (*step)(S&), Field field) {
  std::vector<double> top(field(s).size(), 0.0);
  const double end = s.time + window;
  while (s.time + s.dt <= end + 1e-12) {
    step(s);
    const auto& values = field(s);
    for (std::size_t i = 0; i < top.size(); ++i) top[i] = std::max(top[i], std::fabs(double(values[i])));
  }
  return top;
}

inline std::vector<double> string_envelope(WaveStringState& s, double window) {
  return envelope(s, window, step_string, [](const WaveStringState& st) -> const std::vector<double>& { return st.y; });
}

inline std::vector<double> tank_envelope(RippleTankState& s, double window) {
  return envelope(s, window, step_tank, [](const RippleTankState& st) -> const std::vector<float>& { return st.u; });
}

// The root mean square of every cell while the tank runs on for `window`
// seconds: steadier than the envelope where slow echoes still pass.
inline std::vector<double> tank_rms(RippleTankState& s, double window) {
  std::vector<double> sum(s.u.size(), 0.0);
  int n = 0;
  const double end = s.time + window;
  while (s.time + s.dt <= end + 1e-12) {
    step_tank(s);
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += double(s.u[i]) * s.u[i];
    ++n;
  }
  for (double& v : sum) v = std::sqrt(v / std::max(n, 1));
  return sum;
}

// The envelope at a local point of the tank, interpolated between cell centres (0 off the grid).
inline double tank_value_at(const RippleTankState& s, const std::vector<double>& field, double x, double y) {
  const double fi = (x + s.setup.width / 2) / s.dx - 0.5;
  const double fj = (y + s.setup.height / 2) / s.dx - 0.5;
  const int i = int(std::floor(fi)), j = int(std::floor(fj));
  if (i < 0 || j < 0 || i + 1 >= s.columns || j + 1 >= s.rows) return 0;
  const double a = fi - i, b = fj - j;
  auto at = [&](int ii, int jj) { return field[std::size_t(jj) * s.columns + ii]; };
  return (1 - a) * (1 - b) * at(i, j) + a * (1 - b) * at(i + 1, j) + (1 - a) * b * at(i, j + 1) + a * b * at(i + 1, j + 1);
}

// The angle (degrees, in quarter degrees) where f is largest or smallest over [from, to].
template <typename F>
double arg_extreme(F f, double from, double to, bool largest) {
  double best = from, value = f(from);
  for (double a = from; a <= to + 1e-9; a += 0.25) {
    const double v = f(a);
    if (largest ? v > value : v < value) {
      best = a;
      value = v;
    }
  }
  return best;
}

inline double degrees(double radians) { return radians * 180 / 3.14159265358979323846; }
inline double radians(double degrees) { return degrees * 3.14159265358979323846 / 180; }

}  // namespace lab::waves::test
