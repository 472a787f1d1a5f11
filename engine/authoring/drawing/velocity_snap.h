#pragma once
// A launch velocity rounded to a neat speed and direction.
#include <optional>

#include "authoring/geometry/pose.h"

namespace lab {

// Speed (m/s) made non-negative and rounded to 0.5 m/s; the angle (radians)
// taken to the nearest multiple of 15° or textbook angle in any quadrant
// when one lies within 3°, else to whole degrees. None for a speed or an
// angle that is not finite.
std::optional<Point> snapped_velocity(double speed, double angle);

}  // namespace lab
