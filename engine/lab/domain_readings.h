#pragma once
// The readings of one selected domain object (lab_lab_readings): a circuit
// part (kind 0), a gas container (kind 1), a wave object (kind 2: the probe
// of a string or tank, or a photocell) or an optical detector used as a
// photogate (kind 3). An index out of range, or an object with nothing to
// read yet, gives {"rows":[]}.
#include <string>

#include "lab/lab.h"

namespace lab {

enum class ReadingsKind { circuitPart = 0, gasContainer = 1, waveObject = 2, photogate = 3 };

std::string domain_readings_json(const Lab& lab, int kind, int index);

}  // namespace lab
