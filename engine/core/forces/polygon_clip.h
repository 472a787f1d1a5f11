#pragma once
// Clipping a convex polygon to a convex region, and the area and centroid
// of what is left.
#include <vector>

namespace lab {

struct Point2 {
  double x = 0, y = 0;
};

// Sutherland–Hodgman: `subject` clipped to the counter-clockwise convex
// polygon `clip`, into `out` (reused storage).
void clip_convex(const std::vector<Point2>& subject, const std::vector<Point2>& clip, std::vector<Point2>& out);

struct AreaCentroid {
  double area = 0;  // ≥ 0 for either winding
  Point2 centroid;
};
AreaCentroid area_centroid(const std::vector<Point2>& polygon);

}  // namespace lab
