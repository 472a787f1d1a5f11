#pragma once
// The scene energy readout: the split of the shown snapshot's energy by kind
// and the total at the start of the run.
#include <vector>

#include "lab/lab.h"

namespace lab {

// [kinetic, gravitational, elastic, interaction, start total]; empty without
// a snapshot. The start total is taken at the first call of a run and again
// at every call at time 0.
std::vector<double> energy_readout(Lab& lab);

}  // namespace lab
