#pragma once
// Points, poses and body frames of the drawing and snapping geometry. The
// document stores 32-bit floats; drags, snaps and carried points are worked
// out in doubles and rounded once, where they are written.
#include <cmath>

#include "core/scene/model.h"

namespace lab {

struct Point {
  double x = 0;
  double y = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }
inline double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
// Coordinates come from 32-bit floats, so their squares stay far inside the
// double range and hypot's care (and cost, in wasm) is not needed.
inline double length(Point a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline double distance(Point a, Point b) { return length(a - b); }
inline bool is_finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

inline Point point(Vector2 v) { return {v.x, v.y}; }
inline Vector2 vector2(Point p) { return {float(p.x), float(p.y)}; }

// Where a body's origin is and how far it is turned (radians).
struct Pose {
  Point position;
  double angle = 0;
};

inline Pose pose_of(const BodyModel& body) { return {point(body.transform.position), body.transform.angle}; }

// Body coordinates to world coordinates at a pose, and back.
struct Frame {
  Point origin;
  double c = 1;
  double s = 0;

  Frame() = default;
  explicit Frame(const Pose& pose) : origin(pose.position), c(std::cos(pose.angle)), s(std::sin(pose.angle)) {}

  Point apply(Point local) const { return {origin.x + c * local.x - s * local.y, origin.y + s * local.x + c * local.y}; }
  Point apply(Vector2 local) const { return apply(point(local)); }
  Point unapply(Point world) const {
    const Point d = world - origin;
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
  }
  // The frame of something placed at `offset` and turned by `angle` in this one.
  Frame inner(Vector2 offset, double angle) const {
    Frame f;
    f.origin = apply(offset);
    const double ci = std::cos(angle), si = std::sin(angle);
    f.c = c * ci - s * si;
    f.s = s * ci + c * si;
    return f;
  }
};

// A point fixed to a body, carried rigidly as the body goes from one pose to
// another.
inline Point carry_point(Point p, const Pose& from, const Pose& to) {
  return Frame(to).apply(Frame(from).unapply(p));
}

}  // namespace lab
