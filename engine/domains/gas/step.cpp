#include "domains/gas/step.h"

#include <algorithm>
#include <cmath>

#include "core/support/limits.h"
#include "domains/gas/measures.h"
#include "domains/gas/random.h"
#include "domains/gas/units.h"

namespace lab::gas {

double lowest_lid(double startHeight) { return std::max(1.5, 0.15 * startHeight); }
double highest_lid(double startHeight) { return std::max(2 * startHeight, startHeight + 8); }

namespace {

constexpr double kMaxHeldLidSpeed = 0.02;  // nm/ps
constexpr double kPistonDampingTime = 40;  // ps
constexpr double kCellsPerNm = 4;          // collision cells of 0.25 nm
constexpr double kCellSize = 0.25;
// How close to a cell border a molecule must be for the next cell to hold a
// partner: one diameter, with room for rounding.
constexpr double kNeighbourReach = kMoleculeDiameter + 1e-9;
constexpr double kBinLength = 0.5;         // ps
// Disks touch below one diameter squared, taken as the double 0.01: the
// product 0.1·0.1 rounds one step above it.
constexpr double kContactSquared = 0.01;   // nm²

void move_lid(GasState& s, const GasContainer& c, double dt) {
  const double low = lowest_lid(s.setupKey.startHeight);
  const double high = highest_lid(s.setupKey.startHeight);
  if (c.lid == GasContainer::Lid::held) {
    const double goal = std::min(std::max(low, c.height), high);
    s.lidVelocity = std::clamp((goal - s.lidHeight) / dt, -kMaxHeldLidSpeed, kMaxHeldLidSpeed);
  } else {
    const double force = -c.outsidePressure / kKilopascalsPerPressure * s.width;
    s.lidVelocity = std::exp(-dt / kPistonDampingTime) * (s.lidVelocity + dt * force / std::max(c.pistonMass, 1.0));
  }
  s.lidHeight += dt * s.lidVelocity;
  if (s.lidHeight < low) {
    s.lidHeight = low;
    s.lidVelocity = std::max(s.lidVelocity, 0.0);
  } else if (s.lidHeight > high) {
    s.lidHeight = high;
    s.lidVelocity = std::min(s.lidVelocity, 0.0);
  }
}

// A molecule leaving a heat-bath wall: a normal speed from the wall's
// flux distribution and a tangential one from its Maxwell distribution.
struct Emission {
  double normal;
  double tangential;
};

Emission emit(GasState& s, double sigma) {
  const double a = next_uniform(s.rng), b = next_uniform(s.rng), c = next_uniform(s.rng);
  return {sigma * std::sqrt(-2 * std::log(std::max(a, 1e-12))),
          sigma * std::sqrt(-2 * std::log(std::max(b, 1e-12))) * std::cos(2 * kPi * c)};
}

// Moves every molecule and bounces it off the walls and lid; returns the
// momentum the walls and lid took.
double move_molecules(GasState& s, const GasContainer& c, double dt) {
  const double m = s.mass;
  const bool bath = c.walls == GasContainer::Walls::heatBath;
  const double sigmaWall = std::sqrt(kGasConstant * c.wallTemperature / m);
  const bool held = c.lid == GasContainer::Lid::held;
  const double piston = std::max(c.pistonMass, 1.0);
  const double r = kMoleculeRadius;
  const double right = s.width - r;
  double impulse = 0;

  for (std::size_t i = 0; i < s.x.size(); ++i) {
    double& x = s.x[i];
    double& y = s.y[i];
    double& vx = s.vx[i];
    double& vy = s.vy[i];
    x += dt * vx;
    y += dt * vy;

    // A side or bottom wall: `normal` is the velocity component along the
    // wall's inward normal `sign`, `tangent` the other one.
    auto bounce = [&](double& normal, double& tangent, double sign) {
      const double before = normal;
      if (bath) {
        const double energy = normal * normal + tangent * tangent;
        const Emission e = emit(s, sigmaWall);
        normal = sign * e.normal;
        tangent = e.tangential;
        s.heatIn += 0.5 * m * (normal * normal + tangent * tangent - energy);
      } else {
        normal = -normal;
      }
      impulse += m * std::fabs(normal - before);
    };
    if (x < r) {
      x = 2 * r - x;
      bounce(vx, vy, 1);
    }
    if (x > right) {
      x = 2 * right - x;
      bounce(vx, vy, -1);
    }
    if (y < r) {
      y = 2 * r - y;
      bounce(vy, vx, 1);
    }
    if (y > s.lidHeight - r && vy > s.lidVelocity) {
      const double before = vy;
      if (held) {
        vy = 2 * s.lidVelocity - vy;
      } else {
        const double lid = s.lidVelocity;
        s.lidVelocity = (2 * m * vy + lid * (piston - m)) / (m + piston);
        vy = (vy * (m - piston) + 2 * piston * lid) / (m + piston);
      }
      s.workOn += 0.5 * m * (vy * vy - before * before);
      impulse += m * std::fabs(vy - before);
      y = std::min(y, s.lidHeight - r);
    }
  }
  return impulse;
}

// Cells along one axis over `length` nm, at least one; the size caps keep
// the box, and the lid at twice the start height, inside the largest grid.
int cells_over(double length) {
  const double cells = std::floor(kCellsPerNm * length) + 1;
  const double most = kCellsPerNm * 2 * limits::kMaxGasBoxSize + 1;
  return cells >= 1 ? static_cast<int>(std::min(cells, most)) : 1;
}

// The cell of a coordinate, positions outside the grid taken to its edge.
int cell_of(double position, int cells) {
  const double cell = std::floor(kCellsPerNm * position);
  if (!(cell >= 0)) return 0;
  if (cell >= cells - 1) return cells - 1;
  return static_cast<int>(cell);
}

// Elastic collisions of equal disks, found through 0.25 nm cells; each
// pair is tried once, from its lower index, and velocities change at once.
void collide(GasState& s, CollisionGrid& g) {
  const int n = static_cast<int>(s.x.size());
  if (n < 2) return;
  const int columns = cells_over(s.width);
  const int rows = cells_over(s.lidHeight);
  const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  if (g.head.size() < cells) g.head.resize(cells, -1);
  g.next.resize(n);
  g.column.resize(n);
  g.row.resize(n);
  // Each cell lists its molecules from the highest index down, so that the
  // search for partners j > i stops at the first j ≤ i.
  for (int i = 0; i < n; ++i) {
    g.column[i] = cell_of(s.x[i], columns);
    g.row[i] = cell_of(s.y[i], rows);
    const int cell = g.row[i] * columns + g.column[i];
    g.next[i] = g.head[cell];
    g.head[cell] = i;
  }
  for (int i = 0; i < n; ++i) {
    const int cx = g.column[i];
    const int cy = g.row[i];
    // No molecule's cell lies beyond its real position (positions outside
    // the grid are clamped onto its edge cells), so a neighbouring row or
    // column whose border is more than a diameter away holds no partner.
    const double xi = s.x[i], yi = s.y[i];
    const int firstColumn = cx > 0 && xi - cx * kCellSize <= kNeighbourReach ? cx - 1 : cx;
    const int lastColumn = cx + 1 < columns && (cx + 1) * kCellSize - xi <= kNeighbourReach ? cx + 1 : cx;
    const int firstRow = cy > 0 && yi - cy * kCellSize <= kNeighbourReach ? cy - 1 : cy;
    const int lastRow = cy + 1 < rows && (cy + 1) * kCellSize - yi <= kNeighbourReach ? cy + 1 : cy;
    for (int ny = firstRow; ny <= lastRow; ++ny) {
      for (int nx = firstColumn; nx <= lastColumn; ++nx) {
        for (int j = g.head[ny * columns + nx]; j > i; j = g.next[j]) {
          const double dx = s.x[j] - s.x[i], dy = s.y[j] - s.y[i];
          const double d2 = dx * dx + dy * dy;
          if (!(d2 < kContactSquared && d2 > 1e-18)) continue;
          const double dvx = s.vx[j] - s.vx[i], dvy = s.vy[j] - s.vy[i];
          const double approach = dx * dvx + dy * dvy;
          if (!(approach < 0)) continue;
          const double k = approach / d2;
          s.vx[i] += k * dx;
          s.vy[i] += k * dy;
          s.vx[j] -= k * dx;
          s.vy[j] -= k * dy;
        }
      }
    }
  }
  for (int i = 0; i < n; ++i) g.head[g.row[i] * columns + g.column[i]] = -1;
}

void record_impulse(GasState& s, double impulse) {
  const double start = std::floor(s.time / kBinLength) * kBinLength;
  if (!s.bins.empty() && std::fabs(s.bins.back().start - start) <= 1e-9) {
    s.bins.back().impulse += impulse;
    return;
  }
  s.bins.push_back({start, impulse, 2 * (s.width + s.lidHeight)});
  if (s.bins.size() > kMaxPressureBins) s.bins.pop_front();
  const double pressure = measured_pressure(s);
  if (s.time > 2 && pressure > 0) {
    s.pvTrace.push_back({volume(s), pressure});
    if (s.pvTrace.size() > kMaxPvPoints) s.pvTrace.pop_front();
  }
}

}  // namespace

void step_gas(GasState& s, const GasContainer& c, double timeLeft, CollisionGrid& grid) {
  const double kineticTemperature = kinetic_temperature(s);
  const double reference = s.x.empty() ? std::max(1.0, c.wallTemperature)
                                       : std::max({1.0, kineticTemperature, c.wallTemperature});
  const double fastest = 4 * std::sqrt(2 * kGasConstant * reference / s.mass);
  const double dt = std::min({0.03 / std::max(fastest, 1e-6), 0.01, timeLeft});

  move_lid(s, c, dt);
  const double impulse = move_molecules(s, c, dt);
  collide(s, grid);
  s.time += dt;
  s.measuredTemperature += std::min(1.0, dt / 20) * (kineticTemperature - s.measuredTemperature);
  record_impulse(s, impulse);
}

}  // namespace lab::gas
