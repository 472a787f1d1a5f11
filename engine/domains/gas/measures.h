#pragma once
// Quantities measured from a state's molecules.
#include "domains/gas/state.h"

namespace lab::gas {

// Σ(vx² + vy²) over the molecules.
double sum_of_squared_speeds(const GasState& s);

// ½·M·Σv² in u·nm²/ps².
double kinetic_energy(const GasState& s);

// The temperature of two-dimensional molecules with that energy, U/(n·R');
// 0 with no molecules.
double kinetic_temperature(const GasState& s);

// The most probable speed √(2R'·max(T, 1)/M) of the two-dimensional
// Maxwell distribution at the kinetic temperature, nm/ps.
double most_probable_speed(const GasState& s);

// Mean momentum delivered per time and perimeter over the last 40 ps of
// bins, in kPa; 0 until the bins span more than 0.25 ps.
double measured_pressure(const GasState& s);

// The box area (the volume at 1 nm depth), nm³.
inline double volume(const GasState& s) { return s.width * s.lidHeight; }

}  // namespace lab::gas
