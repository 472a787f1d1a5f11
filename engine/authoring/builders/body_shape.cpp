/*
 * Carries a body's outline from sizes to shape and back. A caller starts from default_sizes or
 * from sizes_of, lays a plan over them with apply_sizes, and hands the checked result to
 * body_outline. Reading back works by rebuilding: a stored polygon is compared with what
 * regular_polygon or capsule would make at its size, so those two generators fix both what is
 * written and what is recognised. A change to their corner order or count makes stored bodies
 * unreadable to sizes_of.
 */
#include "authoring/builders/body_shape.h"

#include <algorithm>
#include <cmath>

#include "authoring/builders/plan_checks.h"
#include "authoring/builders/track_points.h"
#include "authoring/drawing/wedge.h"
#include "core/support/limits.h"

namespace lab {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCapsuleArcSegments = 8;  // per round end, as the drawn capsule has

double rad(double degrees) { return degrees * kPi / 180; }

std::vector<Vector2> regular_polygon(double radius, int sides) {
  // The first side lies level at the bottom, so that the polygon stands on it.
  std::vector<Vector2> v;
  for (int k = 0; k < sides; ++k) {
    // Half a step past straight down puts the first and last corners at equal height: with 4 sides
    // the corners lie at -45°, 45°, 135° and 225°.
    const double a = -kPi / 2 + kPi / sides + 2 * kPi * k / sides;
    v.push_back(vector2({radius * std::cos(a), radius * std::sin(a)}));
  }
  return v;
}

// A stadium along its longer side, counter-clockwise.
std::vector<Vector2> capsule(double width, double height) {
  const bool upright = height > width;
  // r is the radius of the round ends and a the distance of their centres from the middle: 1.2 ×
  // 0.4 gives r 0.2 and a 0.4.
  const double length = std::max(width, height), r = std::min(width, height) / 2, a = length / 2 - r;
  std::vector<Vector2> v;
  for (int end = 0; end < 2; ++end) {
    const double cx = end == 0 ? a : -a, start = end == 0 ? -kPi / 2 : kPi / 2;
    // Both ends of the arc are included, so an end has 9 corners and the outline 18; the straight
    // sides arise between the two arcs.
    for (int i = 0; i <= kCapsuleArcSegments; ++i) {
      const double t = start + kPi * i / kCapsuleArcSegments;
      const Point p{cx + r * std::cos(t), r * std::sin(t)};
      // An upright capsule is the lying one turned by a quarter turn, not mirrored, which keeps
      // the corners counter-clockwise.
      v.push_back(vector2(upright ? Point{-p.y, p.x} : p));
    }
  }
  return v;
}

// Corners are compared index by index, so the same outline listed from another corner, or turned,
// does not match.
bool same_corners(const std::vector<Vector2>& a, const std::vector<Vector2>& b, double tolerance) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (distance(point(a[i]), point(b[i])) > tolerance) return false;
  }
  return true;
}

std::optional<ShapeSizes> polygon_sizes(const std::vector<Vector2>& v) {
  ShapeSizes s;
  if (v.size() >= std::size_t(limits::kMinPolygonSides) && v.size() <= std::size_t(limits::kMaxPolygonSides)) {
    const double r = length(point(v[0]));
    // The radius is taken from the first corner alone and the whole polygon rebuilt from it. The
    // tolerance grows with the size, 0.00005 m for a radius of 0.5, to absorb the rounding of
    // corners stored as floats.
    if (r > 0 && same_corners(v, regular_polygon(r, int(v.size())), 1e-4 * r)) {
      s.kind = BodyShapeKind::regularPolygon;
      s.radius = r;
      s.sides = int(v.size());
      return s;
    }
  }
  // Starting from infinities makes an empty list come out with a negative width, which the check
  // below turns away.
  double lowX = INFINITY, highX = -INFINITY, lowY = INFINITY, highY = -INFINITY;
  for (const Vector2& p : v) {
    lowX = std::min(lowX, double(p.x)), highX = std::max(highX, double(p.x));
    lowY = std::min(lowY, double(p.y)), highY = std::max(highY, double(p.y));
  }
  const double w = highX - lowX, h = highY - lowY;
  // The bounding box gives the only two sizes a capsule has, so rebuilding one from it and
  // comparing corners settles whether this is a capsule.
  if (w > 0 && h > 0 && same_corners(v, capsule(w, h), 1e-4 * std::max(w, h))) {
    s.kind = BodyShapeKind::capsule;
    s.width = w;
    s.height = h;
    return s;
  }
  return std::nullopt;
}

// Fewer than two points give a length of 0.
double path_length(const std::vector<Point>& points) {
  double sum = 0;
  for (std::size_t i = 1; i < points.size(); ++i) sum += distance(points[i - 1], points[i]);
  return sum;
}

// A size the plan leaves out keeps its former value, which is what lets an update change one size
// alone.
void set(double& out, const std::optional<float>& given) {
  if (given) out = *given;
}
void set(bool& out, const std::optional<bool>& given) {
  if (given) out = *given;
}

}  // namespace

// Cases stand here just for kinds whose sizes differ from the member defaults of ShapeSizes; a
// circle, box, slope or track takes those as they are.
ShapeSizes default_sizes(const ShapeWord& word) {
  ShapeSizes s;
  s.kind = word.kind;
  switch (word.kind) {
    case BodyShapeKind::ground: s.width = 20, s.height = 1; break;
    case BodyShapeKind::capsule: s.width = 1.2, s.height = 0.4; break;
    case BodyShapeKind::spiral: s.radius = 2; break;
    case BodyShapeKind::regularPolygon: s.sides = word.sides.value_or(3); break;
    default: break;
  }
  return s;
}

std::optional<ShapeSizes> sizes_of(const BodyModel& b) {
  // One set of sizes cannot describe a body welded from several parts.
  if (b.parts && !b.parts->empty()) return std::nullopt;
  ShapeSizes s;
  // The strip must be looked at before the shape: a strip body's shape is a mere disc and would
  // otherwise be read as a circle.
  if (b.strip) {
    const Strip& strip = *b.strip;
    s.thickness = strip.thickness;
    s.roundEnds = strip.roundEnds;
    s.smooth = strip.smooth.value_or(false);
    if (strip.kind == StripKind::spiral) {
      s.kind = BodyShapeKind::spiral;
      s.radius = strip.radius.value_or(2);
      s.turns = strip.turns.value_or(3);
      s.clockwise = strip.clockwise.value_or(false);
    } else {
      s.kind = BodyShapeKind::track;
      // These points are relative to the body, the first being (0, 0) when body_outline made them,
      // so passing the body's own position as `at` puts the track back where it was.
      for (const Vector2& p : strip.points) s.points.push_back(point(p));
    }
    return s;
  }
  switch (b.shape.type) {
    case ShapeType::circle:
      s.kind = BodyShapeKind::circle;
      s.radius = b.shape.radius;
      return s;
    case ShapeType::rectangle:
      // A rectangle counts as ground only when it is both static and drawn as ground. The
      // difference matters on the way back, since body_outline takes a ground's position as its
      // top and a box's as its centre.
      s.kind = b.type == BodyType::staticBody && b.style.look == BodyLook::ground ? BodyShapeKind::ground
                                                                                : BodyShapeKind::box;
      s.width = b.shape.width;
      s.height = b.shape.height;
      return s;
    case ShapeType::polygon: break;
  }
  if (const std::optional<SlopeCorners> c = slope_corners(b.shape)) {
    const Point foot = point(b.shape.vertices[c->foot]), corner = point(b.shape.vertices[c->corner]),
                top = point(b.shape.vertices[c->top]);
    s.kind = BodyShapeKind::slope;
    // The angle comes from rise over run: a run of 4.33 m and a rise of 2.5 m give 30°, and foot
    // to top is then the 5 m slope length. The absolute value keeps the angle the same for slopes
    // rising to the left.
    s.slopeAngle = std::atan2(top.y - corner.y, std::fabs(corner.x - foot.x)) * 180 / kPi;
    s.slopeLength = distance(foot, top);
    s.risesLeft = corner.x < foot.x;
    return s;
  }
  return polygon_sizes(b.shape.vertices);
}

// The sizes come by value, so a refusal leaves the caller's own untouched. Limits are checked
// after the plan is laid over them, because a valid given size can still clash with one kept from
// before.
Result<ShapeSizes> apply_sizes(ShapeSizes s, const BodyPlan& plan) {
  for (const auto& [field, value] : {std::pair{"radius", plan.radius}, {"width", plan.width}, {"height", plan.height},
                                     {"slopeLength", plan.slopeLength}, {"thickness", plan.thickness},
                                     {"turns", plan.turns}, {"tolerance", plan.tolerance}}) {
    if (std::optional<Error> e = check_size(field, value)) return *e;
  }
  set(s.radius, plan.radius);
  set(s.width, plan.width);
  set(s.height, plan.height);
  set(s.slopeLength, plan.slopeLength);
  set(s.thickness, plan.thickness);
  set(s.turns, plan.turns);
  set(s.slopeAngle, plan.slopeAngle);
  set(s.clockwise, plan.clockwise);
  set(s.roundEnds, plan.roundEnds);
  set(s.smooth, plan.smooth);
  // A direction other than "left" counts as right.
  if (plan.risesTo) s.risesLeft = *plan.risesTo == "left";
  if (plan.sides) s.sides = *plan.sides;
  if (plan.points) s.points = *plan.points;

  switch (s.kind) {
    case BodyShapeKind::slope:
      // Written as a negated range so that NaN, which fails both comparisons, is refused too.
      if (!(s.slopeAngle > 0 && s.slopeAngle < 90)) return Error{"A slope's angle must be between 0° and 90°."};
      break;
    case BodyShapeKind::regularPolygon:
      if (s.sides < limits::kMinPolygonSides || s.sides > limits::kMaxPolygonSides)
        return Error{"A regular polygon has 3 to 12 sides."};
      break;
    case BodyShapeKind::spiral:
      if (s.turns > limits::kMaxSpiralTurns) return Error{"A spiral has at most 20 turns."};
      break;
    case BodyShapeKind::track: {
      // The count is that of the points as given, before thinning. The lower bound also matters to
      // body_outline, which reads the first point without a check.
      if (s.points.size() < 2 || s.points.size() > limits::kMaxTrackPoints)
        return Error{"A track needs 2 to 400 points [[x, y], …]."};
      for (const Point& p : s.points) {
        if (!(std::fabs(p.x) <= limits::kMaxSceneCoordinate && std::fabs(p.y) <= limits::kMaxSceneCoordinate))
          return Error{"The points of a track must lie between -1e12 and 1e12 m."};
      }
      // Thinning comes before the length check, so the length that must reach the thickness is
      // that of the track actually built.
      if (plan.tolerance) s.points = thinned_track(s.points, *plan.tolerance);
      if (path_length(s.points) < s.thickness) return Error{"The track is shorter than its thickness."};
      break;
    }
    default: break;
  }
  return s;
}

// Expects sizes that passed apply_sizes. Shape and strip are relative to the returned origin,
// which differs from `at` for a ground and a track.
BodyOutline body_outline(const ShapeSizes& s, Point at) {
  BodyOutline out;
  out.origin = at;
  Shape& shape = out.shape;
  switch (s.kind) {
    case BodyShapeKind::circle:
      shape.type = ShapeType::circle;
      shape.radius = float(s.radius);
      break;
    case BodyShapeKind::ground:
      // A ground's y is its top: 1 m high at y 0, its origin lies at -0.5. The rest is the same as
      // for a box.
      out.origin.y = at.y - s.height / 2;
      [[fallthrough]];
    case BodyShapeKind::box:
      shape.type = ShapeType::rectangle;
      shape.width = float(s.width);
      shape.height = float(s.height);
      break;
    case BodyShapeKind::slope: {
      const std::array<Point, 3> corners = wedge_outline(wedge_from_foot({0, 0}, rad(s.slopeAngle), s.slopeLength, s.risesLeft));
      // The wedge is built from a foot at (0, 0), then shifted so that the mean of its corners
      // becomes the origin; that is why `at` means the centroid.
      const Point centroid = (1.0 / 3) * (corners[0] + corners[1] + corners[2]);
      shape.type = ShapeType::polygon;
      for (const Point& c : corners) shape.vertices.push_back(vector2(c - centroid));
      break;
    }
    case BodyShapeKind::regularPolygon:
      shape.type = ShapeType::polygon;
      shape.vertices = regular_polygon(s.radius, s.sides);
      break;
    case BodyShapeKind::capsule:
      shape.type = ShapeType::polygon;
      shape.vertices = capsule(s.width, s.height);
      break;
    case BodyShapeKind::track:
    case BodyShapeKind::spiral: {
      // The strip is the body; its shape is a disc at the strip's start, as
      // thick as the strip, so that the body has an outline of its own.
      shape.type = ShapeType::circle;
      shape.radius = float(s.thickness / 2);
      Strip strip;
      strip.thickness = float(s.thickness);
      strip.roundEnds = s.roundEnds;
      // Left unset when false; sizes_of reads an unset value as false.
      if (s.smooth) strip.smooth = true;
      if (s.kind == BodyShapeKind::spiral) {
        strip.kind = StripKind::spiral;
        strip.radius = float(s.radius);
        strip.turns = float(s.turns);
        strip.clockwise = s.clockwise;
      } else {
        const Point first = s.points.front();
        // The origin moves to the first point and the points become relative to it: (2, 1) and (5,
        // 1) placed at (0, 0) give an origin of (2, 1) and strip points (0, 0) and (3, 0).
        out.origin = at + first;
        for (const Point& p : s.points) strip.points.push_back(vector2(p - first));
      }
      out.strip = std::move(strip);
      break;
    }
  }
  return out;
}

bool fixed_by_default(BodyShapeKind kind) {
  return kind == BodyShapeKind::ground || kind == BodyShapeKind::slope || kind == BodyShapeKind::track ||
         kind == BodyShapeKind::spiral;
}

}  // namespace lab
