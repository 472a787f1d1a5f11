#pragma once
// lab_measure_edit: adding and removing rulers and protractors. A request
// may hold "ruler" (two ends), "protractor" (three ends: vertex, a, b),
// "removeRuler" and "removeProtractor" (indices), in any combination; an
// end is {"point": [x, y] (SI), "body": body index}.
#include <string_view>

#include "domains/instruments/measures.h"

namespace lab {

// Removals first, then additions. An end on a body is stored in the body's
// frame at its pose in `poses`. True when something changed.
bool edit_measures(SceneModel& document, std::string_view request, const Scale& scale, const MeasurePoses& poses);

}  // namespace lab
