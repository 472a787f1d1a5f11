#pragma once
// Setting the molecules up: a jittered lattice over the box with Gaussian
// velocities, shifted to zero momentum and scaled so that the kinetic
// temperature is exactly the start temperature. The same container values
// always give the same molecules.
#include "core/scene/gas_container.h"
#include "domains/gas/state.h"

namespace lab::gas {

// `c` must pass gas_container_problem.
GasState build_gas_state(const GasContainer& c);

}  // namespace lab::gas
