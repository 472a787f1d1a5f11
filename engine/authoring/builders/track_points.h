#pragma once
// Thinning the points of a drawn track: a freehand line has many more
// points than its shape needs.
#include <vector>

#include "authoring/geometry/pose.h"

namespace lab {

// The points, keeping both ends, with every point dropped that lies within
// `tolerance` of the line the kept ones make (Ramer–Douglas–Peucker).
std::vector<Point> thinned_track(const std::vector<Point>& points, double tolerance);

}  // namespace lab
