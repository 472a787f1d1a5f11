/*
 * Reflects chosen bodies across a line, together with the joint anchors and force points attached
 * to them. mirror_bodies first resolves the names and settles the line, and both steps may refuse;
 * only then does it edit the scene in place, so a refusal changes nothing. Each body is turned
 * over in its own frame and then given a new position and angle, which together amount to a
 * reflection in the scene.
 */
#include "authoring/builders/mirror_bodies.h"

#include <algorithm>
#include <cmath>

#include "authoring/builders/builder_error.h"
#include "authoring/builders/builder_words.h"
#include "core/support/limits.h"

namespace lab {
namespace {

// Reflection across the line through `a` along the unit direction `u`.
struct Reflection {
  Point a, u;
  // Keeps the part along u and negates the part across it, so u must have length 1. With u = (0,
  // 1), the vector (3, 2) becomes (-3, 2).
  Point vector(Point v) const { return 2 * dot(v, u) * u - v; }
  Point point(Point p) const { return a + vector(p - a); }
  double angle() const { return std::atan2(u.y, u.x); }
};

Vector2 flip(Vector2 v) { return {v.x, -v.y}; }

// A shape in its own frame turned over its x axis.
void flip(Shape& s) {
  if (s.type != ShapeType::polygon) return;
  for (Vector2& v : s.vertices) v = flip(v);
  // Turning over reverses the winding of the outline, so the order is reversed to restore it.
  std::reverse(s.vertices.begin(), s.vertices.end());
}

// A rotation alone cannot make a mirror image, so the local geometry is flipped over its x axis
// and the angle makes up the rest.
void mirror(BodyModel& b, const Reflection& r) {
  b.transform.position = vector2(r.point(lab::point(b.transform.position)));
  // Across a vertical line, at 90 degrees, a body at 30 degrees ends at 2 * 90 - 30 = 150.
  b.transform.angle = float(2 * r.angle() - b.transform.angle);
  flip(b.shape);
  if (b.parts) {
    for (BodyPart& p : *b.parts) {
      p.offset = flip(p.offset);
      p.angle = -p.angle;
      flip(p.shape);
    }
  }
  if (b.strip) {
    for (Vector2& v : b.strip->points) v = flip(v);
    // A set direction is reversed; a spiral with none set gets clockwise written out, so that its
    // handedness changes as well.
    if (b.strip->clockwise) b.strip->clockwise = !*b.strip->clockwise;
    else if (b.strip->kind == StripKind::spiral) b.strip->clockwise = true;
  }
  if (b.customCenterOfMass) b.customCenterOfMass = flip(*b.customCenterOfMass);
  b.velocity = vector2(r.vector(lab::point(b.velocity)));
  b.angularVelocity = -b.angularVelocity;
}

}  // namespace

Result<Mirrored> mirror_bodies(SceneModel& scene, const MirrorPlan& plan) {
  if (plan.bodies.empty()) return Error{"Give the bodies to mirror."};
  std::vector<std::size_t> bodies;
  for (const std::string& name : plan.bodies) {
    Result<std::size_t> b = body_named(scene, name);
    if (!b) return Error{b.error()};
    // A body named twice is kept once, since a second reflection would put it back where it
    // started.
    if (std::find(bodies.begin(), bodies.end(), *b) == bodies.end()) bodies.push_back(*b);
  }
  Mirrored out;
  if (plan.a || plan.b) {
    if (!plan.a || !plan.b || !(distance(*plan.a, *plan.b) > 0)) return Error{"a and b must be two different points."};
    for (const Point& p : {*plan.a, *plan.b}) {
      if (!(std::fabs(p.x) <= limits::kMaxSceneCoordinate && std::fabs(p.y) <= limits::kMaxSceneCoordinate))
        return Error{"a and b must lie between -1e12 and 1e12 m."};
    }
    out.a = *plan.a, out.b = *plan.b;
  } else {
    Point centre;
    for (std::size_t b : bodies) centre = centre + point(scene.bodies[b].transform.position);
    centre = (1.0 / double(bodies.size())) * centre;
    const bool horizontal = plan.axis && normalized_word(*plan.axis) == "horizontal";
    out.a = centre;
    // The second point only gives the direction: one metre along x for a horizontal line, one
    // along y otherwise.
    out.b = centre + (horizontal ? Point{1, 0} : Point{0, 1});
  }
  // Dividing by the distance gives the unit direction Reflection needs; the points are known to
  // differ by now.
  const Reflection r{out.a, (1 / distance(out.a, out.b)) * (out.b - out.a)};
  std::vector<UniqueID> ids;
  for (std::size_t b : bodies) {
    mirror(scene.bodies[b], r);
    ids.push_back(scene.bodies[b].id);
  }
  auto held = [&](const UniqueID& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  for (JointModel& j : scene.joints) {
    // Anchors are reflected as scene points, like positions. Each end moves only if its own body
    // was mirrored, so a joint to an unmirrored body keeps that end.
    if (held(j.bodyA)) j.anchorA = vector2(r.point(point(j.anchorA)));
    if (held(j.bodyB)) j.anchorB = vector2(r.point(point(j.anchorB)));
  }
  for (ForceModel& f : scene.forces) {
    if (held(f.body)) f.point = vector2(r.point(point(f.point)));
  }
  out.bodies = std::move(bodies);
  return out;
}

}  // namespace lab
