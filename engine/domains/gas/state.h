#pragma once
// The running state of one gas container: its molecules, lid, energy
// account, pressure bins and pressure-volume trace. Built by
// build_gas_state, advanced by step_gas.
#include <cstdint>
#include <deque>
#include <vector>

#include "core/scene/gas_container.h"

namespace lab::gas {

// The container values the molecules were set up from; a change in any of
// them sets the molecules up afresh.
struct SetupKey {
  int count = 0;
  double molecularMass = 0;
  double startTemperature = 0;
  double width = 0;
  double startHeight = 0;
  bool operator==(const SetupKey&) const = default;
};

SetupKey setup_key(const GasContainer& c);

// Momentum delivered to the walls and lid during 0.5 ps from `start`.
struct PressureBin {
  double start = 0;
  double impulse = 0;    // u·nm/ps
  double perimeter = 0;  // nm, of the box when the bin began
};

struct PvPoint {
  double volume = 0;    // nm³
  double pressure = 0;  // kPa
};

struct GasState {
  SetupKey setupKey;
  double time = 0;  // ps
  std::vector<double> x, y, vx, vy;
  double lidHeight = 0;
  double lidVelocity = 0;
  double heatIn = 0;  // energy through heat-bath walls, u·nm²/ps²
  double workOn = 0;  // energy from the lid
  double startEnergy = 0;
  double measuredTemperature = 0;  // K, a running average of the kinetic temperature
  std::deque<PvPoint> pvTrace;
  double mass = 0;   // u
  double width = 0;  // nm
  std::uint64_t rng = 0;
  std::deque<PressureBin> bins;
};

inline constexpr std::size_t kMaxPressureBins = 84;
inline constexpr std::size_t kMaxPvPoints = 4000;

}  // namespace lab::gas
