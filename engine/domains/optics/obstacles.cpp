/*
 * Flattens optical elements and light-carrying bodies into one list of world-space obstacles.
 * Elements come first and keep their list index; body pieces follow with -1. A body's shape and
 * its parts are each placed as a Piece, then turned into obstacles by light kind: a mirrored
 * circle becomes one curved mirror, glass one polygon, and other outlines one flat obstacle per
 * edge.
 */
#include "domains/optics/obstacles.h"

#include "domains/optics/spectra.h"

namespace lab {

std::vector<LightBody> light_bodies_as_stored(const SceneModel& scene) {
  std::vector<LightBody> bodies;
  for (const BodyModel& body : scene.bodies) {
    // Keeps a pointer into scene.bodies, so the scene must outlive the returned list and its
    // bodies must not be moved in memory meanwhile.
    if (body.light) bodies.push_back({&body, body.transform});
  }
  return bodies;
}

namespace optics {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCircleSides = 96;
constexpr double kShortestEdge = 1e-9;

// Half the sum of the cross products of neighbouring corners, positive when they run
// counter-clockwise. The unit square from (0,0) through (1,0), (1,1) and (0,1) sums to 2, giving
// area 1.
double signed_area(const std::vector<V2>& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    twice += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  }
  return twice / 2;
}

Obstacle glass_obstacle(std::vector<V2> polygon, double index, double dispersion, int element) {
  Obstacle o;
  o.kind = OpticsKind::glass;
  // Has to be worked out before the next line moves the polygon away. A zero area counts as
  // counter-clockwise.
  o.orientation = signed_area(polygon) < 0 ? -1 : 1;
  o.polygon = std::move(polygon);
  o.index = index;
  o.dispersion = dispersion;
  o.element = element;
  return o;
}

// The element stands across its axis: at angle 0, centred on the origin with length 2, it runs
// from a = (0,-1) to b = (0,1).
Obstacle flat_obstacle(OpticsKind kind, V2 center, double angle, double length, int element) {
  Obstacle o;
  o.kind = kind;
  o.center = center;
  o.axis = from_angle(angle);
  o.along = across(angle);
  o.length = length;
  o.a = center - (length / 2) * o.along;
  o.b = center + (length / 2) * o.along;
  o.element = element;
  return o;
}

Obstacle element_obstacle(const OpticalElement& e, int index) {
  V2 c = to_v2(e.center);
  if (e.kind == OpticsKind::glass) {
    std::vector<V2> polygon;
    // Glass vertices are stored relative to the element's centre, so they are turned first and
    // shifted afterwards.
    for (const Vector2& v : e.vertices) polygon.push_back(c + rotate(to_v2(v), e.angle));
    return glass_obstacle(std::move(polygon), e.index, e.dispersion.value_or(kCrownDispersion), index);
  }
  Obstacle o = flat_obstacle(e.kind, c, e.angle, e.length, index);
  o.radius = e.radius;
  o.focalLength = e.focalLength;
  return o;
}

// One piece of a body's outline in world coordinates: a polygon, or a circle
// when `polygon` is empty.
struct Piece {
  std::vector<V2> polygon;
  V2 center;
  double radius = 0;
};

Piece place_piece(const Shape& shape, V2 offset, double angle, const Transform& pose) {
  auto world = [&](V2 local) {
    // The order matters: turn within the part, shift by the part's offset, turn with the body,
    // then move to its position. With an unturned body at the origin, a part angle of 90° and
    // offset (2,0), the local point (1,0) becomes (0,1) and then (2,1).
    return to_v2(pose.position) + rotate(offset + rotate(local, angle), pose.angle);
  };
  Piece piece;
  switch (shape.type) {
    case ShapeType::circle: piece.center = world({0, 0}); piece.radius = shape.radius; break;
    case ShapeType::rectangle: {
      double w = shape.width / 2.0, h = shape.height / 2.0;
      for (V2 corner : {V2{-w, -h}, V2{w, -h}, V2{w, h}, V2{-w, h}}) piece.polygon.push_back(world(corner));
      break;
    }
    case ShapeType::polygon:
      for (const Vector2& v : shape.vertices) piece.polygon.push_back(world(to_v2(v)));
      break;
  }
  return piece;
}

// The corners lie on the circle, 3.75° apart and counter-clockwise. The sides cut inside the true
// circle by at most about 0.05% of the radius.
std::vector<V2> circle_polygon(V2 center, double radius) {
  std::vector<V2> polygon;
  for (int k = 0; k < kCircleSides; ++k) {
    double a = 2 * kPi * k / kCircleSides;
    polygon.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
  }
  return polygon;
}

void add_body_piece(const Piece& piece, LightKind light, double index, std::vector<Obstacle>& out) {
  bool circle = piece.polygon.empty();
  if (circle && light == LightKind::mirror) {
    // A full circle about the body's centre: the arc spans ±π from its vertex.
    Obstacle o = flat_obstacle(OpticsKind::curvedMirror, {piece.center.x + piece.radius, piece.center.y}, 0,
                               2 * kPi * piece.radius, -1);
    o.radius = piece.radius;
    out.push_back(std::move(o));
    return;
  }
  std::vector<V2> polygon = circle ? circle_polygon(piece.center, piece.radius) : piece.polygon;
  if (light == LightKind::glass) {
    // Fewer than three corners enclose no area, so such a piece adds no glass.
    if (polygon.size() >= 3) out.push_back(glass_obstacle(std::move(polygon), index, kCrownDispersion, -1));
    return;
  }
  OpticsKind kind = light == LightKind::mirror ? OpticsKind::planeMirror : OpticsKind::screen;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    V2 from = polygon[i], to = polygon[(i + 1) % polygon.size()];
    V2 edge = to - from;
    double length = norm(edge);
    // Skips edges between nearly coincident corners, whose direction would be meaningless; the
    // negated test also skips a NaN length.
    if (!(length > kShortestEdge)) continue;
    // Picks the angle whose `along` is the direction of the edge, so a falls on `from` and b on
    // `to`. For the edge (2,0) the angle is atan2(-2, 0) = -90°, and (-sin, cos) gives (1,0).
    Obstacle o = flat_obstacle(kind, 0.5 * (from + to), std::atan2(-edge.x, edge.y), length, -1);
    o.silent = kind == OpticsKind::screen;
    out.push_back(std::move(o));
  }
}

}  // namespace

std::vector<Obstacle> build_obstacles(const std::vector<OpticalElement>& elements,
                                      const std::vector<LightBody>& bodies) {
  std::vector<Obstacle> out;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // The index counts sources too, so it refers to the full element list and not to a position in
    // `out`.
    if (!is_source(elements[i].kind)) out.push_back(element_obstacle(elements[i], static_cast<int>(i)));
  }
  for (const LightBody& lb : bodies) {
    const BodyModel& body = *lb.body;
    // This list may come from any caller, and the calls below dereference body.light.
    if (!body.light) continue;
    double index = body.lightIndex.value_or(1.5);
    add_body_piece(place_piece(body.shape, {0, 0}, 0, lb.pose), *body.light, index, out);
    // Parts add to the body's own shape instead of replacing it, and share its light kind and
    // index.
    if (body.parts) {
      for (const BodyPart& part : *body.parts) {
        add_body_piece(place_piece(part.shape, to_v2(part.offset), part.angle, lb.pose), *body.light, index, out);
      }
    }
  }
  return out;
}

}  // namespace optics
}  // namespace lab
