#pragma once
// Snapping of drawn directions to whole degrees and to the angles of the
// textbook (30°, 37°, 45°, 53°, 60°; 37° and 53° are the 3-4-5 triangle's).
#include "authoring/geometry/pose.h"

namespace lab {

inline constexpr double kTextbookAngles[] = {30, 37, 45, 53, 60};

enum class AngleRule {
  slope,  // within 1.5° of a textbook angle: that angle; otherwise whole degrees
  plank,  // below 4°: level; above 86°: upright; otherwise whole degrees
  whole,  // whole degrees
};

inline double degrees(double radians) { return radians * (180 / M_PI); }
inline double radians(double degrees) { return degrees * (M_PI / 180); }

// A line's angle in degrees folded into (−90°, 90°] and snapped by the
// rule; −90° comes out as +90°.
double snap_line_angle(double degrees, AngleRule rule);

// The direction of a drag in degrees, snapped as its line is and pointing
// the way of the drag: in (−180°, 180°]. A drag of no length points along +x.
double snap_drag_direction(Point drag, AngleRule rule);

}  // namespace lab
