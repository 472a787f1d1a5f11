/*
 * Folds a direction onto the undirected line it lies on, snaps the size of that angle and restores
 * its sign; a drag then gets back the end of the line it points to.
 */
#include "authoring/drawing/angle_snap.h"

#include <cmath>

namespace lab {

namespace {

double fold(double degrees) {
  double a = std::fmod(degrees, 180.0);
  if (a > 90) a -= 180;
  if (a <= -90) a += 180;
  return a;
}

double snap_magnitude(double a, AngleRule rule) {
  switch (rule) {
    case AngleRule::slope:
      for (double t : kTextbookAngles) {
        if (std::fabs(a - t) <= 1.5) return t;
      }
      return std::round(a);
    case AngleRule::plank:
      if (a < 4) return 0;
      if (a > 86) return 90;
      return std::round(a);
    case AngleRule::whole: return std::round(a);
  }
  return a;
}

}  // namespace

double snap_line_angle(double degrees, AngleRule rule) {
  const double a = fold(degrees);
  // Only the size is snapped, so under the slope rule -36 degrees becomes -37 just as 36 becomes
  // 37.
  const double snapped = std::copysign(snap_magnitude(std::fabs(a), rule), a);
  return snapped == -90 ? 90 : snapped + 0.0;  // + 0.0 turns −0 into 0
}

double snap_drag_direction(Point drag, AngleRule rule) {
  const double line = snap_line_angle(degrees(std::atan2(drag.y, drag.x)), rule);
  const Point along{std::cos(radians(line)), std::sin(radians(line))};
  // A drag at 143 degrees folds to -37, which points the opposite way, so 180 is added to return
  // 143.
  if (dot(along, drag) >= 0) return line;
  return line > 0 ? line - 180 : line + 180;
}

}  // namespace lab
