#pragma once
// The readings of one selected domain object (lab_lab_readings): a circuit
// part (kind 0), a gas container (kind 1) or a photoelectric cell among the
// wave objects (kind 2). An index out of range, or an object with nothing to
// read yet, gives {"rows":[]}.
#include <string>

#include "lab/lab.h"

namespace lab {

enum class ReadingsKind { circuitPart = 0, gasContainer = 1, waveObject = 2 };

std::string domain_readings_json(const Lab& lab, int kind, int index);

}  // namespace lab
