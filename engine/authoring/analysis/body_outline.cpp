/*
 * Turns bodies into world-space points with a radius and measures how far apart two such outlines
 * are. Shape points are rotated and shifted to the pose first, so the distance code works in world
 * coordinates alone. The gap comes from corner-to-side distances taken in both directions, with
 * the radii subtracted at the end. The bounding-box test reads the same outlines but needs no
 * distances, which makes it the cheaper question.
 */
#include "authoring/analysis/body_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lab {

namespace {

Vec2d place(Vec2d at, double c, double s, double x, double y) { return {at.x + c * x - s * y, at.y + s * x + c * y}; }

// Projects p onto the segment and clamps the fraction to 0..1, so beyond an end the distance is to
// that end. A segment of zero length uses f = 0, which avoids dividing by zero and gives the
// distance to a.
double point_segment(Vec2d p, Vec2d a, Vec2d b) {
  const double abx = b.x - a.x, aby = b.y - a.y;
  const double l2 = abx * abx + aby * aby;
  const double f = l2 > 0 ? std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + abx * f), p.y - (a.y + aby * f));
}

// Even-odd rule: whether p lies inside the closed outline's corners.
bool inside(Vec2d p, const Outline& o) {
  if (!o.closed || o.points.size() < 3) return false;
  bool in = false;
  const std::size_t n = o.points.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2d a = o.points[i], b = o.points[j];
    // Counts sides crossed by a ray towards +x. The two y comparisons differ only when the side
    // spans p.y, so a horizontal side never reaches the division. For (1, 1) in the square from
    // (0, 0) to (2, 2), only the side at x = 2 toggles: inside.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
  }
  return in;
}

// The least signed distance from the corners of `a` to the sides of `b`:
// negative for a corner inside `b`, so that a body sinking into another
// reads a falling gap.
double corners_to_sides(const Outline& a, const Outline& b) {
  double best = std::numeric_limits<double>::infinity();
  const std::size_t n = b.points.size();
  if (n == 0) return best;
  // A single point counts as one side from itself to itself, which lets circles use the same loop;
  // an open polyline has no side from last to first.
  const std::size_t sides = n < 2 ? 1 : b.closed ? n : n - 1;
  for (Vec2d p : a.points) {
    double d = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < sides; ++i) d = std::min(d, point_segment(p, b.points[i], b.points[(i + 1) % n]));
    best = std::min(best, inside(p, b) ? -d : d);
  }
  return best;
}

}  // namespace

Outline body_outline(const BodyModel& b) {
  return body_outline(b, {b.transform.position.x, b.transform.position.y}, b.transform.angle);
}

Outline body_outline(const BodyModel& b, Vec2d at, double angle) {
  Outline o;
  const double c = std::cos(angle), s = std::sin(angle);
  // A strip with at least two points takes precedence over the shape, and its outline stays open.
  if (b.strip && b.strip->points.size() >= 2) {
    for (Vector2 p : b.strip->points) o.points.push_back(place(at, c, s, p.x, p.y));
    o.radius = std::fabs(double(b.strip->thickness)) / 2;
    return o;
  }
  switch (b.shape.type) {
    case ShapeType::circle:
      o.points = {at};
      o.radius = std::fabs(double(b.shape.radius));
      break;
    case ShapeType::rectangle: {
      const double w = b.shape.width / 2.0, h = b.shape.height / 2.0;
      o.points = {place(at, c, s, -w, -h), place(at, c, s, w, -h), place(at, c, s, w, h), place(at, c, s, -w, h)};
      o.closed = true;
      break;
    }
    case ShapeType::polygon:
      for (Vector2 v : b.shape.vertices) o.points.push_back(place(at, c, s, v.x, v.y));
      o.closed = true;
      break;
  }
  return o;
}

// Both directions are needed because the nearest corner may belong to either outline. Circles of
// radius 1 and 0.5 with centres 3 apart give 3 − 1 − 0.5 = 1.5. An outline without points gives an
// infinite gap.
double outline_gap(const Outline& a, const Outline& b) {
  return std::min(corners_to_sides(a, b), corners_to_sides(b, a)) - a.radius - b.radius;
}

// Since both boxes grow, they still overlap when up to twice the margin apart along an axis;
// touching edges count.
bool boxes_overlap(const Outline& a, const Outline& b, double margin) {
  if (a.points.empty() || b.points.empty()) return false;
  // Fills out as least x, least y, greatest x, greatest y.
  const auto box = [](const Outline& o, double grow, double out[4]) {
    out[0] = out[2] = o.points.front().x;
    out[1] = out[3] = o.points.front().y;
    for (Vec2d p : o.points) {
      out[0] = std::min(out[0], p.x), out[1] = std::min(out[1], p.y);
      out[2] = std::max(out[2], p.x), out[3] = std::max(out[3], p.y);
    }
    const double r = o.radius + grow;
    out[0] -= r, out[1] -= r, out[2] += r, out[3] += r;
  };
  double p[4], q[4];
  box(a, margin, p);
  box(b, margin, q);
  return p[0] <= q[2] && q[0] <= p[2] && p[1] <= q[3] && q[1] <= p[3];
}

}  // namespace lab
