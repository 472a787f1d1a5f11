#pragma once
// Snapping a body to the grid while it is dragged: its centre, the sides of
// its outline, or whichever of them lies nearest a grid line.
#include <optional>
#include <string_view>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"

namespace lab {

// The view's grid-snap word: "centre", "edges" or "sides" (two names of one
// mode), "both". None for another word.
std::optional<GridSnap> grid_snap_mode(std::string_view word);

// The body's centre at `pose`, moved on each axis to the candidate nearest
// it: the centre on a grid line ("centre"), or the lowest or highest extent
// of the outline on one ("edges"), or any of the three ("both"). A step
// that is not a positive number leaves that coordinate as it is. None when
// the pose is not finite.
std::optional<Point> grid_snap(const BodyModel& body, const Pose& pose, Point step, GridSnap mode);

}  // namespace lab
