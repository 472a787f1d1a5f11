#pragma once
// How far apart two bodies' outlines are where they stand in the scene.
#include "core/scene/model.h"

namespace lab {

// The smallest distance between a piece of one body and a piece of the
// other (0 where they overlap); infinite when either has no outline.
double outline_gap(const BodyModel& a, const BodyModel& b);

}  // namespace lab
