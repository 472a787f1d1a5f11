#pragma once
// Questions about a body's outline at a pose: how far it reaches along each
// axis, how far a point is from it, and the point of it nearest a point.
#include <optional>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"

namespace lab {

struct Extent {
  double lowX = 0, highX = 0;
  double lowY = 0, highY = 0;
};

// None for a body without any outline.
std::optional<Extent> outline_extent(const BodyModel& body, const Pose& pose);

// 0 when the point lies inside the outline, otherwise the distance to its
// nearest point; infinite for a body without any outline.
double outline_distance(const BodyModel& body, const Pose& pose, Point p);

// The point of the outline nearest `p`. For a circle it is the point of its
// circumference towards `p` (along the body's x axis when `p` is its centre).
std::optional<Point> nearest_outline_point(const BodyModel& body, const Pose& pose, Point p);

// Largest distance from the body's origin to a point of its outline.
double outline_reach(const BodyModel& body);

}  // namespace lab
