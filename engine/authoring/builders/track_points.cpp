/*
 * Thins a polyline by splitting it at the point farthest from each span's chord, marking what
 * stays and then copying the marked points in their first order.
 */
#include "authoring/builders/track_points.h"

#include <cmath>
#include <utility>

namespace lab {
namespace {

double distance_to_segment(Point p, Point a, Point b) {
  const Point ab = b - a;
  const double len2 = dot(ab, ab);
  // A closed track has a first span whose ends coincide; t is then 0 and the plain distance to
  // that point decides.
  double t = len2 > 0 ? dot(p - a, ab) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return distance(p, a + t * ab);
}

}  // namespace

std::vector<Point> thinned_track(const std::vector<Point>& points, double tolerance) {
  if (points.size() < 3) return points;
  std::vector<bool> keep(points.size(), false);
  keep.front() = keep.back() = true;
  // An explicit stack of spans: the points are at most the track cap.
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, points.size() - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    double farthest = 0;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      const double d = distance_to_segment(points[i], points[first], points[last]);
      if (d > farthest) farthest = d, at = i;
    }
    // A span without inner points has farthest 0, so a tolerance of 0 or more ends the splitting.
    if (farthest <= tolerance) continue;
    keep[at] = true;
    spans.push_back({first, at});
    spans.push_back({at, last});
  }
  std::vector<Point> out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (keep[i]) out.push_back(points[i]);
  }
  return out;
}

}  // namespace lab
