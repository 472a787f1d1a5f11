/*
 * Derives energy, temperature and a speed scale from the velocities, each building on the one
 * before, while pressure comes from the stored impulse bins.
 */
#include "domains/gas/measures.h"

#include <algorithm>
#include <cmath>

#include "domains/gas/units.h"

namespace lab::gas {

double sum_of_squared_speeds(const GasState& s) {
  double sum = 0;
  for (std::size_t i = 0; i < s.vx.size(); ++i) sum += s.vx[i] * s.vx[i] + s.vy[i] * s.vy[i];
  return sum;
}

double kinetic_energy(const GasState& s) { return 0.5 * s.mass * sum_of_squared_speeds(s); }

double kinetic_temperature(const GasState& s) {
  if (s.vx.empty()) return 0;
  return kinetic_energy(s) / (static_cast<double>(s.vx.size()) * kGasConstant);
}

double most_probable_speed(const GasState& s) {
  return std::sqrt(2 * kGasConstant * std::max(kinetic_temperature(s), 1.0) / s.mass);
}

double measured_pressure(const GasState& s) {
  // The tiny margin keeps a bin that starts exactly 40 ps ago despite rounding.
  const double from = s.time - 40 - 1e-9;
  double firstStart = 0;
  double impulse = 0;
  double perimeter = 0;
  std::size_t used = 0;
  for (const PressureBin& b : s.bins) {
    if (b.start < from) continue;
    if (used == 0) firstStart = b.start;
    impulse += b.impulse;
    perimeter += b.perimeter;
    ++used;
  }
  if (used == 0) return 0;
  // Measured up to now, not to the last bin's end, so a partly filled bin counts only for its
  // elapsed time.
  const double span = s.time - firstStart;
  if (!(span > 0.25)) return 0;
  return impulse / (span * (perimeter / static_cast<double>(used))) * kKilopascalsPerPressure;
}

}  // namespace lab::gas
