#pragma once
// The points a drawing or a connection end snaps to: a body's centre and,
// for a circle, the four points at its radius along the body's axes; for a
// box its corners and the middles of its sides; for a polygon its corners.
#include <optional>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"

namespace lab {

// Calls visit(Point) for each snap point of the body, in world coordinates.
template <typename Visit>
void for_each_snap_point(const BodyModel& body, Visit&& visit) {
  const Frame frame(pose_of(body));
  visit(frame.origin);
  const Shape& s = body.shape;
  switch (s.type) {
    case ShapeType::circle:
      for (const Point& p : {Point{s.radius, 0}, Point{0, s.radius}, Point{-s.radius, 0}, Point{0, -s.radius}})
        visit(frame.apply(p));
      return;
    case ShapeType::rectangle: {
      const double hx = s.width / 2.0, hy = s.height / 2.0;
      const Point corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
      for (int i = 0; i < 4; ++i) {
        visit(frame.apply(corners[i]));
        visit(frame.apply(0.5 * (corners[i] + corners[(i + 1) % 4])));
      }
      return;
    }
    case ShapeType::polygon:
      for (const Vector2& v : s.vertices) visit(frame.apply(v));
      return;
  }
}

// The nearest snap point of any body but the pivot markers no further than
// `radius` from `p`; of equally near points, the one met later in scene
// order. None when there is none or an argument is not a number.
std::optional<Point> drawing_snap(const SceneModel& scene, Point p, double radius);

// Where a connection end put down at `p` sits on the body: its nearest snap
// point when that lies within `tolerance`, otherwise the nearest point of
// its outline (of a circle, the point of its circumference towards `p`).
// None when `p` is not finite or the body has no outline.
std::optional<Point> snapped_anchor(const BodyModel& body, Point p, double tolerance);

}  // namespace lab
