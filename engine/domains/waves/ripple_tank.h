#pragma once
// A ripple tank: a grid of 200 columns of square cells over the tank,
// integrated by finite differences in 32-bit floats, with point sources or
// a plane wave near the left edge, an optional wall with one or two slits,
// and an absorbing sponge along the edges.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/scene/wave_object.h"
#include "domains/waves/probe_trace.h"

namespace lab::waves {

inline constexpr int kTankColumns = 200;

// Where a tank's cells are: row-major, cell (column i, row j) at j·columns + i,
// row j centred at y = dx·(j + 0.5) − height/2 in the tank's own frame.
struct TankGrid {
  int columns = kTankColumns;
  int rows = 0;
  double dx = 0;

  explicit TankGrid(const RippleTank& tank);
  // The cell holding a local point, or none outside the grid.
  std::optional<int> cell_at(const RippleTank& tank, double x, double y) const;
};

struct RippleTankState {
  RippleTank setup;
  int columns = kTankColumns;
  int rows = 0;
  double time = 0;
  std::vector<float> u;
  std::vector<float> previous;
  std::vector<std::uint8_t> wall;  // 1 for a wall cell
  std::vector<float> sponge;       // damping of each cell, 0 inside
  double dx = 0;
  double dt = 0;
  ProbeTrace probeTrace;
};

// The wall cells of the tank's barrier, one flag per cell (all 0 without one).
std::vector<std::uint8_t> tank_walls(const RippleTank& tank, const TankGrid& grid);

// At rest at time 0.
RippleTankState build_tank(const RippleTank& setup);

// One time step: the field, then the sources, then the probe's entry.
void step_tank(RippleTankState& s);

// The local points of the point sources (one or two; none for a plane wave).
std::vector<std::array<double, 2>> tank_point_sources(const RippleTank& tank);

}  // namespace lab::waves
