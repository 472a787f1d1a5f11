#pragma once
// Series of a circuit part, with its axes named by graph quantity numbers,
// and of a gas container, with its axes named by gas quantity numbers.
#include <vector>

#include "lab/lab.h"

namespace lab {

// The series buffer of circuit part `index`: its total sample count, then
// (x, y) per sample from `from`. Quantities 0 (time) and 44 to 46 (voltage,
// current, power) have values, every other graph quantity NaN; a part or a
// quantity number outside the list gives the single value 0.
std::vector<double> circuit_part_series(const Lab& lab, int index, int xQuantity, int yQuantity, int from);

// The same for gas container `index`: quantities 0 to 7 are the eight gas
// quantities (in the order of lab_gas_quantities), every other number the
// sample time; a container index out of range gives the single value 0.
std::vector<double> gas_container_series(const Lab& lab, int index, int xQuantity, int yQuantity, int from);

}  // namespace lab
