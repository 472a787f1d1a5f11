/*
 * Builds a container's starting state: it places molecules on a lattice, draws their velocities,
 * then corrects momentum and energy before measuring the start values. The random sequence starts
 * from a fixed number, and its advanced position stays in the state.
 */
#include "domains/gas/setup.h"

#include <algorithm>
#include <cmath>

#include "core/support/limits.h"
#include "domains/gas/measures.h"
#include "domains/gas/random.h"
#include "domains/gas/units.h"

namespace lab::gas {

SetupKey setup_key(const GasContainer& c) {
  return {c.count, c.molecularMass, c.startTemperature, c.width, c.startHeight};
}

namespace {

// A Gaussian component from two uniform draws (one half of Box-Muller).
double gaussian(double sigma, double u1, double u2) {
  // next_uniform can return 0, whose logarithm is minus infinity; the floor keeps the result
  // finite.
  return sigma * std::sqrt(-2 * std::log(std::max(u1, 1e-12))) * std::cos(2 * kPi * u2);
}

// Lattice columns ⌈√(width·n/height)⌉, at least 1. A very flat box would
// ask for more columns than an int holds, so the count stops at 1e9.
int lattice_columns(double width, int n, double height) {
  const double columns = std::ceil(std::sqrt(width * n / height));
  // Written so that a NaN also gives 1; zero molecules take this path too.
  if (!(columns >= 1)) return 1;
  if (columns >= 1e9) return 1000000000;
  return static_cast<int>(columns);
}

}  // namespace

GasState build_gas_state(const GasContainer& c) {
  GasState s;
  s.setupKey = setup_key(c);
  s.mass = c.molecularMass;
  s.width = c.width;
  s.rng = kSplitMixStart;

  const int n = std::clamp(c.count, 0, limits::kMaxGasMolecules);
  const int columns = lattice_columns(c.width, n, c.startHeight);
  // Rounds up so that each molecule has a cell: 50 molecules in a 20 by 10 box get 10 columns, 5
  // rows and 2 by 2 cells.
  const int rows = std::max(1, (n + columns - 1) / columns);
  const double cellWidth = c.width / columns;
  const double cellHeight = c.startHeight / rows;
  const double sigma = std::sqrt(kGasConstant * c.startTemperature / c.molecularMass);

  s.x.resize(n);
  s.y.resize(n);
  s.vx.resize(n);
  s.vy.resize(n);
  for (int i = 0; i < n; ++i) {
    const double u1 = next_uniform(s.rng), u2 = next_uniform(s.rng), u3 = next_uniform(s.rng);
    const double u4 = next_uniform(s.rng), u5 = next_uniform(s.rng), u6 = next_uniform(s.rng);
    // The jitter is at most 0.15 of a cell either way, so lattice neighbours start at least about
    // 0.7 of a cell apart.
    s.x[i] = cellWidth * ((i % columns) + 0.5 + (u1 - 0.5) * 0.3);
    s.y[i] = cellHeight * ((i / columns) + 0.5 + (u2 - 0.5) * 0.3);
    s.vx[i] = gaussian(sigma, u3, u4);
    s.vy[i] = gaussian(sigma, u5, u6);
  }

  if (n > 0) {
    double meanX = 0, meanY = 0;
    for (int i = 0; i < n; ++i) {
      meanX += s.vx[i];
      meanY += s.vy[i];
    }
    // The shift comes before the scaling, because scaling keeps a zero mean while shifting changes
    // the energy.
    meanX /= n;
    meanY /= n;
    for (int i = 0; i < n; ++i) {
      s.vx[i] -= meanX;
      s.vy[i] -= meanY;
    }
    const double energy = kinetic_energy(s);
    // A single molecule loses all its velocity to the shift, so it skips the scaling and starts at
    // 0 K.
    if (energy > 0) {
      // Energy grows with the square of speed, hence the root; the target energy is the one for
      // which kinetic_temperature returns the start temperature.
      const double scale = std::sqrt(n * kGasConstant * c.startTemperature / energy);
      for (int i = 0; i < n; ++i) {
        s.vx[i] *= scale;
        s.vy[i] *= scale;
      }
    }
  }

  s.lidHeight = c.startHeight;
  s.startEnergy = kinetic_energy(s);
  s.measuredTemperature = kinetic_temperature(s);
  return s;
}

}  // namespace lab::gas
