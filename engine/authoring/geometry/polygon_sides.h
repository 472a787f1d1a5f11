#pragma once
// Whether the sides of a closed outline cross one another.
#include <vector>

#include "authoring/geometry/pose.h"

namespace lab {

// True when two sides that are not neighbours meet, or neighbours fold back
// over each other. Outlines of fewer than three corners have no sides to cross.
bool sides_cross(const std::vector<Point>& outline);

}  // namespace lab
