/*
 * Changes the angle of a triangular body by computing its corners in world coordinates, rebuilding
 * it about the lower end of its longest side, and writing the corners back in the body's own
 * coordinates. The bodies that rest on it are collected first, from the outlines as they stood,
 * and turned afterwards by the same angle. Joint anchors on those bodies follow last.
 */
#include "authoring/analysis/slope_turn.h"

#include "authoring/analysis/body_outline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace lab {

namespace {

constexpr double kRestingGap = 0.002;     // m
constexpr double kShortestSide = 0.05;    // m
constexpr double kDegrees = 180 / std::numbers::pi;

struct P {
  double x = 0, y = 0;
};

P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, double k) { return {a.x * k, a.y * k}; }
double dot(P a, P b) { return a.x * b.x + a.y * b.y; }
double cross(P a, P b) { return a.x * b.y - a.y * b.x; }
double length(P a) { return std::hypot(a.x, a.y); }

P turned(P p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

P to_world(const Transform& t, Vector2 local) {
  return P{t.position.x, t.position.y} + turned({local.x, local.y}, t.angle);
}

Vector2 to_local(const Transform& t, P world) {
  const P p = turned(world - P{t.position.x, t.position.y}, -double(t.angle));
  return {float(p.x), float(p.y)};
}

struct Wedge {
  std::array<std::size_t, 3> at;  // lower end, upper end of the sloping side, the third corner
  std::array<P, 3> world;
};

// Takes the longest side as the sloping one, the earliest of equals, and orders its ends by world
// height. The three indices add up to 3, so ends 2 and 0 leave corner 1. A side or base of zero
// length gives none, because turn_slope divides by the base's length.
std::optional<Wedge> wedge_of(const BodyModel& b) {
  if (!is_slope(b)) return std::nullopt;
  std::array<P, 3> w;
  for (std::size_t i = 0; i < 3; ++i) w[i] = to_world(b.transform, b.shape.vertices[i]);
  std::size_t side = 0;
  for (std::size_t i = 1; i < 3; ++i) {
    if (length(w[(i + 1) % 3] - w[i]) > length(w[(side + 1) % 3] - w[side])) side = i;
  }
  std::size_t lower = side, upper = (side + 1) % 3;
  if (w[upper].y < w[lower].y) std::swap(lower, upper);
  Wedge out{{lower, upper, 3 - lower - upper}, {w[lower], w[upper], w[3 - lower - upper]}};
  if (!(length(out.world[1] - out.world[0]) > 0) || !(length(out.world[2] - out.world[0]) > 0)) return std::nullopt;
  return out;
}

// The absolute cross product makes the angle independent of which way the slope faces: a base of
// (4, 0) and a side of (4, 3) give atan2(12, 16), about 36.9°.
double wedge_angle(const Wedge& w) {
  const P side = w.world[1] - w.world[0], base = w.world[2] - w.world[0];
  return std::atan2(std::fabs(cross(base, side)), dot(base, side));
}

void turn_body_about(BodyModel& b, P pivot, double angle) {
  const P at = pivot + turned(P{b.transform.position.x, b.transform.position.y} - pivot, angle);
  b.transform.position = {float(at.x), float(at.y)};
  b.transform.angle = float(double(b.transform.angle) + angle);
  const P v = turned({b.velocity.x, b.velocity.y}, angle);
  b.velocity = {float(v.x), float(v.y)};
}

Vector2 turned_point(Vector2 p, P pivot, double angle) {
  const P at = pivot + turned(P{p.x, p.y} - pivot, angle);
  return {float(at.x), float(at.y)};
}

}  // namespace

bool is_slope(const BodyModel& body) {
  return body.shape.type == ShapeType::polygon && body.shape.vertices.size() == 3;
}

std::optional<double> slope_angle(const BodyModel& body) {
  const std::optional<Wedge> w = wedge_of(body);
  if (!w) return std::nullopt;
  return wedge_angle(*w) * kDegrees;
}

bool turn_slope(SceneModel& scene, std::size_t index, double degrees) {
  if (index >= scene.bodies.size() || !std::isfinite(degrees)) return false;
  BodyModel& slope = scene.bodies[index];
  const std::optional<Wedge> w = wedge_of(slope);
  if (!w) return false;
  const double angle = std::clamp(degrees, 1.0, 89.0) / kDegrees;
  const P low = w->world[0], high = w->world[1], corner = w->world[2];
  const double side = std::max(length(high - low), kShortestSide);
  // Unit vectors along the base and at right angles to it, on the side where the slope rises; a
  // triangle with no height takes the base turned by 90° instead.
  const P along = (corner - low) * (1 / length(corner - low));
  P up = (high - low) - along * dot(high - low, along);
  up = length(up) > 0 ? up * (1 / length(up)) : turned(along, std::numbers::pi / 2);
  // The new triangle has its right angle at the third corner, whatever it was before: a side of 2
  // m at 30° puts that corner 1.73 m along the base and the top 1 m above it.
  const P newCorner = low + along * (side * std::cos(angle));
  const P newHigh = newCorner + up * (side * std::sin(angle));
  // Signed: going from 30° to 45° on a level base gives +15° when the slope rises to the right and
  // −15° when it rises to the left.
  const double change = std::atan2(cross(high - low, newHigh - low), dot(high - low, newHigh - low));

  // What rests on the sloping side, and on what rests there, before anything moves.
  Outline sideOutline;
  sideOutline.points = {{low.x, low.y}, {high.x, high.y}};
  std::vector<bool> carried(scene.bodies.size(), false);
  std::vector<Outline> outlines(scene.bodies.size());
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) outlines[i] = body_outline(scene.bodies[i]);
  std::vector<std::size_t> queue;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    if (i == index || scene.bodies[i].type != BodyType::dynamicBody) continue;
    if (outline_gap(outlines[i], sideOutline) <= kRestingGap) carried[i] = true, queue.push_back(i);
  }
  // The queue grows while it is walked, so a stack is followed body by body; `carried` lets each
  // body in once, which ends the loop.
  for (std::size_t k = 0; k < queue.size(); ++k) {
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
      if (carried[i] || i == index || scene.bodies[i].type != BodyType::dynamicBody) continue;
      if (outline_gap(outlines[i], outlines[queue[k]]) <= kRestingGap) carried[i] = true, queue.push_back(i);
    }
  }

  slope.shape.vertices[w->at[0]] = to_local(slope.transform, low);
  slope.shape.vertices[w->at[1]] = to_local(slope.transform, newHigh);
  slope.shape.vertices[w->at[2]] = to_local(slope.transform, newCorner);
  for (std::size_t i : queue) turn_body_about(scene.bodies[i], low, change);
  // Only the anchor on a carried body turns, so a joint to a body that stays keeps its other end
  // in place.
  for (JointModel& j : scene.joints) {
    for (std::size_t i : queue) {
      if (j.bodyA == scene.bodies[i].id) j.anchorA = turned_point(j.anchorA, low, change);
      if (j.bodyB == scene.bodies[i].id) j.anchorB = turned_point(j.anchorB, low, change);
    }
  }
  return true;
}

}  // namespace lab
