/*
 * Integrates a damped wave equation on a grid, keeping just two time levels. build_tank derives
 * the time step, wall flags and border damping from the setup once; step_tank then writes the new
 * level over the older one, imposes the sources on it and swaps the two, so u holds the newest
 * field between calls. A state has to come from build_tank before it is stepped, since the step
 * indexes the arrays by the sizes stored there.
 */
#include "domains/waves/ripple_tank.h"

#include <algorithm>
#include <cmath>

#include "domains/waves/wave_math.h"

namespace lab::waves {

namespace {

constexpr int kSpongeCells = 16;       // width of the absorbing border
constexpr double kSpongeDamping = 0.35;  // at the very edge
constexpr double kSourceInset = 0.6;   // m from the left edge to the sources
// The time step gives C² = 0.25; the five-point scheme is stable up to 0.5.
constexpr double kStableCourantSquared = 0.5;

}  // namespace

TankGrid::TankGrid(const RippleTank& tank) : rows(tank_rows(tank)), dx(tank.width / kTankColumns) {}

std::optional<int> TankGrid::cell_at(const RippleTank& tank, double x, double y) const {
  const double i = std::floor((x + tank.width / 2) / dx);
  const double j = std::floor((y + tank.height / 2) / dx);
  // Tested as doubles and in negated form, so that NaN or a value too large for int gives none
  // before the casts.
  if (!(i >= 0 && i < columns && j >= 0 && j < rows)) return std::nullopt;
  return int(j) * columns + int(i);
}

std::vector<std::uint8_t> tank_walls(const RippleTank& tank, const TankGrid& grid) {
  std::vector<std::uint8_t> wall(std::size_t(grid.columns) * grid.rows, 0);
  std::vector<double> slits;
  switch (tank.barrier) {
    case RippleTank::Barrier::none: return wall;
    case RippleTank::Barrier::singleSlit: slits = {0}; break;
    case RippleTank::Barrier::doubleSlit: slits = {-tank.slitSeparation / 2, tank.slitSeparation / 2}; break;
  }
  // The clamp leaves room for the second wall column. With 0.04 m cells a barrierX of 2 m gives
  // columns 50 and 51.
  const int b = int(round_clamped(tank.barrierX / grid.dx, 1, grid.columns - 2));
  const int b2 = std::min(b + 1, grid.columns - 1);
  for (int j = 0; j < grid.rows; ++j) {
    const double y = grid.dx * (j + 0.5) - tank.height / 2;
    bool open = false;
    // A row is open when its centre lies in a slit, so a slit narrower than a cell can stay
    // closed.
    for (double c : slits) open = open || std::fabs(y - c) <= tank.slitWidth / 2;
    if (open) continue;
    wall[std::size_t(j) * grid.columns + b] = 1;
    wall[std::size_t(j) * grid.columns + b2] = 1;
  }
  return wall;
}

std::vector<std::array<double, 2>> tank_point_sources(const RippleTank& tank) {
  const double x = -tank.width / 2 + kSourceInset;
  if (tank.sources == 1) return {{x, 0}};
  if (tank.sources == 2) return {{x, tank.sourceSeparation / 2}, {x, -tank.sourceSeparation / 2}};
  return {};
}

RippleTankState build_tank(const RippleTank& setup) {
  const TankGrid grid(setup);
  RippleTankState s;
  s.setup = setup;
  s.columns = grid.columns;
  s.rows = grid.rows;
  s.dx = grid.dx;
  // A wave crosses half a cell per step: 0.04 m cells at 1 m/s give 0.02 s.
  s.dt = 0.5 * s.dx / floored(setup.speed);
  const std::size_t cells = std::size_t(s.columns) * s.rows;
  s.u.assign(cells, 0.0f);
  s.previous.assign(cells, 0.0f);
  s.wall = tank_walls(setup, grid);
  s.sponge.assign(cells, 0.0f);
  for (int j = 0; j < s.rows; ++j) {
    for (int i = 0; i < s.columns; ++i) {
      const int d = std::min(std::min(i, s.columns - 1 - i), std::min(j, s.rows - 1 - j));
      if (d < kSpongeCells) {
        // r falls from 1 at the edge to 1/16 at d = 15; squaring it makes the damping set in
        // gradually, as an abrupt start would reflect waves. At d = 8 it is 0.35 · 0.25 = 0.0875.
        const double r = double(kSpongeCells - d) / kSpongeCells;
        s.sponge[std::size_t(j) * s.columns + i] = float(kSpongeDamping * r * r);
      }
    }
  }
  return s;
}

void step_tank(RippleTankState& s) {
  const RippleTank& t = s.setup;
  // Also keeps a speed below zero (floored only where it divides) stable.
  const float c2 = float(std::min(kStableCourantSquared, square(t.speed * s.dt / s.dx)));
  const int w = s.columns;
  const float* u = s.u.data();
  float* next = s.previous.data();  // each cell's new value replaces its oldest
  // The outermost cells are left out, so all four neighbours read below exist.
  for (int j = 1; j < s.rows - 1; ++j) {
    for (int i = 1; i < w - 1; ++i) {
      const std::size_t c = std::size_t(j) * w + i;
      if (s.wall[c]) {
        next[c] = 0;
        continue;
      }
      const float sp = s.sponge[c];
      const float around = u[c - 1] + u[c + 1] + u[c - w] + u[c + w] - 4 * u[c];
      // On the right, next[c] is still the value one level before u.
      next[c] = (around * c2 + 2 * u[c] - (1 - sp) * next[c]) / (1 + sp);
    }
  }
  s.time += s.dt;
  const float v = float(t.amplitude * std::sin(2 * kPi * t.frequency * s.time));
  const TankGrid grid(t);
  if (t.sources == 0) {
    // The upper clamp is w, so a column beyond the grid fails the test below: a 0.5 m wide tank
    // gives 240, clamped to 200, and gets no wave.
    const std::int64_t column = std::max<std::int64_t>(1, round_clamped(kSourceInset / s.dx, 1, w));
    if (column < w - 1) {
      for (int j = 1; j < s.rows - 1; ++j) next[std::size_t(j) * w + column] = v;
    }
  }
  for (const auto& p : tank_point_sources(t)) {
    if (auto c = grid.cell_at(t, p[0], p[1])) next[*c] = v;
  }
  // Must precede the probe, which reads the new level from s.u.
  std::swap(s.u, s.previous);
  if (t.probe) {
    if (auto c = grid.cell_at(t, t.probe->x, t.probe->y)) record_probe(s.probeTrace, s.time, s.u[*c]);
  }
}

}  // namespace lab::waves
