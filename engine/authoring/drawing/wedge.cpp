/*
 * Builds slope wedges, recognises a slope among three-cornered polygons and reshapes one when a
 * corner is dragged. Stored vertices may start at any corner, so slope_corners finds the indexes
 * of foot, right angle and top, and dragged_wedge_corners works through them. It edits a copy in
 * body coordinates, so the body's pose and vertex order stay as they were.
 */
#include "authoring/drawing/wedge.h"

#include <algorithm>
#include <cmath>

#include "authoring/drawing/angle_snap.h"
#include "core/support/limits.h"

namespace lab {

Wedge wedge_from_foot(Point foot, double incline, double slopeLength, bool risesLeft) {
  const double run = slopeLength * std::cos(incline) * (risesLeft ? -1 : 1);
  const double rise = slopeLength * std::sin(incline);
  return {foot, {foot.x + run, foot.y}, {foot.x + run, foot.y + rise}};
}

std::array<Point, 3> wedge_outline(const Wedge& w) {
  // With the right angle to the right of the foot, this order is counter-clockwise; a wedge rising
  // left is its mirror image, so the last two corners swap.
  if (w.corner.x >= w.foot.x) return {w.foot, w.corner, w.top};
  return {w.foot, w.top, w.corner};
}

std::optional<SlopeCorners> slope_corners(const Shape& shape) {
  if (shape.type != ShapeType::polygon || shape.vertices.size() != 3) return std::nullopt;
  const std::vector<Vector2>& v = shape.vertices;
  double size = 0;
  for (const Vector2& a : v) {
    for (const Vector2& b : v) size = std::max(size, distance(point(a), point(b)));
  }
  if (!(size > 0) || !std::isfinite(size)) return std::nullopt;
  // The tolerance follows the longest side: with 2 m, the base may be 0.0002 m off level.
  const double tolerance = 1e-4 * size;
  for (std::size_t top = 0; top < 3; ++top) {
    const std::size_t a = (top + 1) % 3, b = (top + 2) % 3;
    if (std::fabs(double(v[a].y) - v[b].y) > tolerance) continue;
    if (double(v[top].y) <= std::max(v[a].y, v[b].y) + tolerance) continue;
    for (const auto& [corner, foot] : {std::pair{a, b}, std::pair{b, a}}) {
      if (std::fabs(double(v[corner].x) - v[top].x) <= tolerance &&
          std::fabs(double(v[foot].x) - v[corner].x) > tolerance)
        return SlopeCorners{foot, corner, top};
    }
  }
  return std::nullopt;
}

std::optional<std::vector<Vector2>> dragged_wedge_corners(const BodyModel& body, int index, Point pointer) {
  const std::optional<SlopeCorners> c = slope_corners(body.shape);
  if (!c || index < 0 || index > 2) return std::nullopt;
  if (!(std::fabs(pointer.x) <= limits::kMaxSceneCoordinate && std::fabs(pointer.y) <= limits::kMaxSceneCoordinate))
    return std::nullopt;
  std::vector<Vector2> v = body.shape.vertices;
  const Point q = Frame(pose_of(body)).unapply(pointer);
  const Point foot = point(v[c->foot]), corner = point(v[c->corner]);
  const double toCorner = corner.x > foot.x ? 1 : -1;  // the base's direction from the foot
  const std::size_t dragged = static_cast<std::size_t>(index);
  if (dragged == c->top) {
    // The horizontal offset is mirrored for a slope rising left, so the angle is measured from the
    // base either way. A pointer below the base counts as 0 degrees, and one above it but behind
    // the foot as 90.
    const double raw = std::clamp(degrees(std::atan2(q.y - foot.y, toCorner * (q.x - foot.x))), 0.0, 90.0);
    const double incline = std::clamp(snap_line_angle(raw, AngleRule::slope), kMinSlopeDegrees, kMaxSlopeDegrees);
    const double height = std::fabs(corner.x - foot.x) * std::tan(radians(incline));
    v[c->top] = vector2({corner.x, foot.y + height});
  } else if (dragged == c->foot) {
    // The foot stops short of the right angle and cannot cross it, so the slope keeps the side it
    // rises to.
    const double x = toCorner > 0 ? std::min(q.x, corner.x - kMinSlopeBase) : std::max(q.x, corner.x + kMinSlopeBase);
    v[c->foot].x = float(x);
  } else {
    const double x = toCorner > 0 ? std::max(q.x, foot.x + kMinSlopeBase) : std::min(q.x, foot.x - kMinSlopeBase);
    v[c->corner].x = float(x);
    v[c->top].x = float(x);
  }
  return v;
}

}  // namespace lab
