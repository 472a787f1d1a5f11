/*
 * Searches the bodies' snap points for the one nearest a given point, shrinking the accepted
 * distance with every hit. One search covers a scene, the other a single body with its outline as
 * fallback.
 */
#include "authoring/snapping/snap_points.h"

#include "authoring/connections/pivot_marker.h"
#include "authoring/geometry/body_outline.h"

namespace lab {

std::optional<Point> drawing_snap(const SceneModel& scene, Point p, double radius) {
  std::optional<Point> best;
  double bestDistance = radius;
  if (!is_finite(p)) return best;
  for (const BodyModel& body : scene.bodies) {
    if (is_pivot_marker(body)) continue;
    for_each_snap_point(body, [&](Point q) {
      const double d = distance(p, q);
      // Starting from the radius, this accepts a point exactly at the limit.
      if (d <= bestDistance) best = q, bestDistance = d;
    });
  }
  return best;
}

std::optional<Point> snapped_anchor(const BodyModel& body, Point p, double tolerance) {
  if (!is_finite(p)) return std::nullopt;
  std::optional<Point> best;
  double bestDistance = tolerance;
  for_each_snap_point(body, [&](Point q) {
    const double d = distance(p, q);
    // Unlike drawing_snap, keeps the first of equally near points; the test on best still admits
    // one exactly at the tolerance.
    if (d <= bestDistance && (!best || d < bestDistance)) best = q, bestDistance = d;
  });
  if (best) return best;
  return nearest_outline_point(body, pose_of(body), p);
}

}  // namespace lab
