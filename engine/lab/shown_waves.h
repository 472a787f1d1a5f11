#pragma once
// The strings and tanks as the readouts show them: live, or in review the
// review copy (Lab::reviewWaves) brought to the reviewed time.
#include <vector>

#include "lab/lab.h"

namespace lab {

const waves::WaveRuntime& shown_waves(const Lab& lab);

// Brings the review copy to the review time, never past the live world's
// time (what has not happened yet is not reviewed); forgets it out of review.
void follow_review(Lab& lab);

// lab_tank: the field of the tank at wave object `index` as shown, row-major
// (rows × 200); empty when that object is not a tank with a runtime.
std::vector<double> tank_field(const Lab& lab, int index);

}  // namespace lab
