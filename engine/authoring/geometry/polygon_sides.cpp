/*
 * Compares every pair of sides of a closed outline once, the last corner joining back to the
 * first, and stops at the first hit. Pairs that share a corner get a fold-back test, the rest a
 * general intersection test. Signs are compared exactly, without a tolerance.
 */
#include "authoring/geometry/polygon_sides.h"

#include <algorithm>

namespace lab {

namespace {

int orientation(Point a, Point b, Point c) {
  const double v = cross(b - a, c - a);
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// Checks just the bounding box, so it is meaningful only once orientation has returned 0 for the
// same three points.
bool on_segment(Point a, Point b, Point p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool segments_meet(Point a, Point b, Point c, Point d) {
  const int o1 = orientation(a, b, c), o2 = orientation(a, b, d), o3 = orientation(c, d, a), o4 = orientation(c, d, b);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  return (o1 == 0 && on_segment(a, b, c)) || (o2 == 0 && on_segment(a, b, d)) || (o3 == 0 && on_segment(c, d, a)) ||
         (o4 == 0 && on_segment(c, d, b));
}

}  // namespace

bool sides_cross(const std::vector<Point>& p) {
  const std::size_t n = p.size();
  if (n < 3) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = p[i], b = p[(i + 1) % n];
    for (std::size_t j = i + 1; j < n; ++j) {
      const Point c = p[j], d = p[(j + 1) % n];
      const bool next = j == i + 1, wraps = i == 0 && j == n - 1;
      if (next || wraps) {
        // Neighbours share a corner; they cross only by folding back along each other.
        const Point shared = next ? b : a, far1 = next ? a : b, far2 = next ? d : c;
        // For corners (0,0), (2,0), (1,0) the shared corner is (2,0); the far ends give (-2)(-1) =
        // 2 > 0, a fold.
        if (orientation(far1, shared, far2) == 0 && dot(far1 - shared, far2 - shared) > 0) return true;
        continue;
      }
      if (segments_meet(a, b, c, d)) return true;
    }
  }
  return false;
}

}  // namespace lab
