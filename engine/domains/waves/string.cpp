#include "domains/waves/string.h"

#include <algorithm>
#include <cmath>

#include "domains/waves/wave_math.h"

namespace lab::waves {

WaveStringState build_string(const WaveString& setup) {
  WaveStringState s;
  s.setup = setup;
  s.y.assign(kStringSegments + 1, 0.0);
  s.previous.assign(kStringSegments + 1, 0.0);
  s.dx = setup.length / kStringSegments;
  s.dt = s.dx / floored(setup.speed);
  return s;
}

void step_string(WaveStringState& s) {
  const WaveString& w = s.setup;
  const double gamma = w.damping * s.dt;
  // Courant number 1 is the scheme's stability limit; rounding (or a speed
  // below zero, floored only where it divides) must not push it past.
  const double c2 = std::min(1.0, square(w.speed * s.dt / s.dx));
  std::vector<double>& y = s.y;
  std::vector<double>& next = s.previous;  // each point's new value replaces its oldest
  for (int i = 1; i < kStringSegments; ++i) {
    next[i] = (c2 * (y[i + 1] - 2 * y[i] + y[i - 1]) + 2 * y[i] - (1 - gamma) * next[i]) / (1 + gamma);
  }
  s.time += s.dt;
  const double f = floored(w.frequency);
  const double halfPeriod = 1 / (2 * f);
  const double drive = std::sin(2 * kPi * f * s.time);
  switch (w.left) {
    case WaveString::Left::oscillator: next[0] = w.amplitude * drive; break;
    case WaveString::Left::pulse: next[0] = s.time < halfPeriod ? w.amplitude * drive : 0; break;
    case WaveString::Left::fixed: next[0] = 0; break;
  }
  double& end = next[kStringSegments];
  if (s.time < halfPeriod && w.rightPulse != 0) {
    end = w.rightPulse * drive;
  } else {
    switch (w.right) {
      case WaveString::Right::fixed: end = 0; break;
      case WaveString::Right::free: end = next[kStringSegments - 1]; break;
      // The neighbour's value one level back: exactly non-reflecting at Courant number 1.
      case WaveString::Right::open: end = y[kStringSegments - 1]; break;
    }
  }
  std::swap(s.y, s.previous);
  if (w.probe) record_probe(s.probeTrace, s.time, string_height_at(s, *w.probe));
}

double string_height_at(const WaveStringState& s, double x) {
  if (s.y.empty() || !(s.dx > 0)) return 0;
  const double at = std::clamp(x / s.dx, 0.0, double(kStringSegments));
  const int i = std::min(int(at), kStringSegments - 1);
  const double t = at - i;
  return s.y[i] * (1 - t) + s.y[i + 1] * t;
}

}  // namespace lab::waves
