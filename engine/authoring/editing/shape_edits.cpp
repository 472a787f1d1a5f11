// Reshaping bodies: a polygon's corners, a box made a polygon, rounded
// corners and slopes.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "authoring/drawing/wedge.h"
#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "authoring/geometry/polygon_sides.h"
#include "core/support/limits.h"

namespace lab {

namespace {

constexpr std::size_t kMinCorners = 3;
constexpr std::size_t kMaxCorners = 48;
// Rounding adds at most this many corners to an outline.
constexpr std::size_t kMaxAddedCorners = 48;
// More pieces make a smoother arc; edit_round_corners goes below this when many corners share the
// allowance.
constexpr std::size_t kMaxArcPieces = 8;
constexpr double kMinSide = 1e-6;
// Radians. Near 0 the two sides run straight on and near pi they fold back; in both cases the
// arc's formulas break down, dividing by a vanishing length or taking the tangent near a right
// angle.
constexpr double kMinTurn = 0.001;
// Below one half, so the arcs at both ends of a side cannot meet: on a side of 1 m each takes at
// most 0.45, which leaves 0.1 between them.
constexpr double kMaxTangentShare = 0.45;

std::vector<Vector2> box_corners(const Shape& s) {
  // Half sizes are taken without sign, so the corners run counter-clockwise from the lower left
  // whatever sign is stored. A 2 by 1 box gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
  const float hx = std::fabs(s.width) / 2, hy = std::fabs(s.height) / 2;
  return {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
}

std::vector<Point> points_of(const std::vector<Vector2>& v) {
  std::vector<Point> p;
  p.reserve(v.size());
  for (const Vector2& c : v) p.push_back(point(c));
  return p;
}

std::vector<Vector2> vectors_of(const std::vector<Point>& p) {
  std::vector<Vector2> v;
  v.reserve(p.size());
  for (const Point& c : p) v.push_back(vector2(c));
  return v;
}

struct CornerTurn {
  double turn = 0;  // the angle between the sides' directions, 0..π
  // Lengths of the side arriving at the corner and of the one leaving it.
  double inLength = 0, outLength = 0;
};

CornerTurn turn_at(const std::vector<Point>& p, std::size_t i) {
  const std::size_t n = p.size();
  // The neighbours wrap around the outline; adding n before subtracting 1 keeps the unsigned index
  // from going below zero at corner 0.
  const Point a = p[(i + n - 1) % n], v = p[i], b = p[(i + 1) % n];
  CornerTurn t{0, distance(a, v), distance(v, b)};
  // With a side too short to have a direction the turn stays 0, which roundable rejects; this also
  // avoids dividing by zero.
  if (t.inLength > kMinSide && t.outLength > kMinSide) {
    const Point in = (1 / t.inLength) * (v - a), out = (1 / t.outLength) * (b - v);
    // The sign is dropped, so left and right turns of the same size are treated alike. A square
    // corner gives pi / 2.
    t.turn = std::fabs(std::atan2(cross(in, out), dot(in, out)));
  }
  return t;
}

bool roundable(const CornerTurn& t) {
  return t.inLength > kMinSide && t.outLength > kMinSide && t.turn > kMinTurn && t.turn < std::numbers::pi - kMinTurn;
}

// The arc tangent to both sides of corner i, from the incoming side to the
// outgoing one, as pieces + 1 points.
void append_arc(std::vector<Point>& out, const std::vector<Point>& p, std::size_t i, const CornerTurn& t,
                double radius, std::size_t pieces) {
  const std::size_t n = p.size();
  const Point v = p[i];
  const Point toIn = (1 / t.inLength) * (p[(i + n - 1) % n] - v), toOut = (1 / t.outLength) * (p[(i + 1) % n] - v);
  // Distance from the corner to where the arc touches each side. At a square corner tan(pi / 4) is
  // 1, so it equals the radius. The turn must have passed roundable.
  double tangent = radius * std::tan(t.turn / 2);
  const double most = kMaxTangentShare * std::min(t.inLength, t.outLength);
  if (tangent > most) tangent = most;  // a smaller arc where the sides are short
  // The radius is worked back from the limited tangent, so the arc still touches both sides. With
  // a square corner, sides of 1 and a radius of 2, the tangent is cut to 0.45 and the radius
  // becomes 0.45.
  const double r = tangent / std::tan(t.turn / 2);
  const Point start = v + tangent * toIn, end = v + tangent * toOut;
  const Point bisector = (1 / length(toIn + toOut)) * (toIn + toOut);
  // The centre lies on the bisector, at the hypotenuse of tangent and radius: 0.45 and 0.45 put it
  // about 0.636 from the corner.
  const Point centre = v + std::sqrt(tangent * tangent + r * r) * bisector;
  const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
  // The difference of two atan2 results can be off by a full circle, and the loops below bring it
  // to the short way round: from 170 to -100 degrees is -270, which becomes 90.
  double sweep = std::atan2(end.y - centre.y, end.x - centre.x) - a0;
  while (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
  while (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
  // Includes both ends, hence pieces + 1 points; pieces must be at least 1 because it divides the
  // sweep.
  for (std::size_t k = 0; k <= pieces; ++k) {
    const double a = a0 + sweep * double(k) / double(pieces);
    out.push_back(centre + r * Point{std::cos(a), std::sin(a)});
  }
}

bool valid_outline(const std::vector<Point>& p, std::size_t most) {
  return p.size() >= kMinCorners && p.size() <= most && !sides_cross(p);
}

}  // namespace

Refusal edit_polygon(SceneModel& scene, const PolygonEdit& e) {
  BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  if (body->shape.type != ShapeType::polygon) return refuse(edit_message::kNotAPolygon);
  std::vector<Point> corners;
  // The corners are gathered in a local list and stored after every check, so a refused request
  // leaves the old outline in place.
  for (const PointArg& v : e.vertices) {
    if (!v.valid) return refuse(edit_message::kPointForm);
    corners.push_back({v.x, v.y});
  }
  if (corners.size() < kMinCorners || corners.size() > kMaxCorners) return refuse(edit_message::kPolygonCorners);
  if (sides_cross(corners)) return refuse(edit_message::kSidesMustNotCross);
  body->shape.vertices = vectors_of(corners);
  return std::nullopt;
}

Refusal edit_make_polygon(SceneModel& scene, int index) {
  BodyModel* body = element_at(scene.bodies, index);
  if (!body) return refuse(edit_message::kNoSuchBody);
  if (body->shape.type != ShapeType::rectangle) return refuse(edit_message::kOnlyBoxBecomesPolygon);
  // The corners are computed from the old box before the assignment replaces the shape.
  body->shape = Shape{ShapeType::polygon, 0, 0, 0, box_corners(body->shape)};
  return std::nullopt;
}

Refusal edit_round_corners(SceneModel& scene, const RoundCornersEdit& e) {
  BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  if (body->shape.type == ShapeType::circle) return refuse(edit_message::kCircleHasNoCorners);
  // Also refuses NaN, for which no comparison holds.
  if (!(e.radius > 0)) return refuse(edit_message::kRadiusAboveZero);
  const std::vector<Point> corners =
      points_of(body->shape.type == ShapeType::rectangle ? box_corners(body->shape) : body->shape.vertices);
  // The first pass measures and counts the corners; the arcs are built in a second one because
  // their number of pieces depends on that count.
  std::vector<CornerTurn> turns;
  std::size_t rounded = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    turns.push_back(turn_at(corners, i));
    if (roundable(turns.back())) ++rounded;
  }
  // The allowance of 48 is shared out: 4 corners would get 12 pieces each and are held to 8, while
  // 10 corners get 4. An arc replaces one corner by pieces + 1 points and so adds `pieces` of
  // them; a box ends up with 36. The test for zero avoids a division by zero.
  const std::size_t pieces = rounded ? std::clamp<std::size_t>(kMaxAddedCorners / rounded, 1, kMaxArcPieces) : 1;
  std::vector<Point> outline;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    if (roundable(turns[i])) {
      append_arc(outline, corners, i, turns[i], e.radius, pieces);
    } else {
      outline.push_back(corners[i]);
    }
  }
  // Beyond 48 rounded corners even one piece each adds more than the allowance, and this limit
  // then refuses the outline.
  const std::size_t most = std::min(corners.size() + kMaxAddedCorners, limits::kMaxPolygonVertices);
  if (!valid_outline(outline, most)) return refuse(edit_message::kCornersTooClose);
  body->shape = Shape{ShapeType::polygon, 0, 0, 0, vectors_of(outline)};
  return std::nullopt;
}

Refusal edit_wedge(SceneModel& scene, const WedgeEdit& e) {
  BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  const std::optional<SlopeCorners> c = slope_corners(body->shape);
  if (!c) return refuse(edit_message::kNotASlope);
  // A reference to the body's own corners, so everything needed from them must be read before the
  // vertices are replaced further down.
  const std::vector<Vector2>& v = body->shape.vertices;
  const Point foot = point(v[c->foot]), corner = point(v[c->corner]), top = point(v[c->top]);
  // The horizontal distance is taken without sign, so slopes rising left or right measure alike.
  // Foot (0, 0), corner (4, 0) and top (4, 3) give about 36.87 degrees and a slope length of 5.
  const double presentIncline = std::atan2(top.y - corner.y, std::fabs(corner.x - foot.x));
  const double degrees = e.angle ? double(*e.angle) : presentIncline * 180 / std::numbers::pi;
  // The limits apply to the present incline as well, so an edit of just the length can also bring
  // the angle into range.
  const double incline = std::clamp(degrees, kMinSlopeDegrees, kMaxSlopeDegrees) * std::numbers::pi / 180;
  const double slopeLength = e.length ? double(*e.length) : distance(foot, top);
  if (!(slopeLength > 0)) return refuse(edit_message::kPositiveLength);
  // Any word other than "left" means right; without one the present direction is kept.
  const bool risesLeft = e.risesTo ? *e.risesTo == "left" : corner.x < foot.x;
  const Wedge wedge = wedge_from_foot(foot, incline, slopeLength, risesLeft);
  if (e.smoothFoot) {
    // The rounded foot meets the sloping side and the floor where its
    // tangents end: it must end on the sloping side.
    if (*e.smoothFoot > 0 && *e.smoothFoot * std::tan(incline / 2) >= slopeLength)
      return refuse(edit_message::kFootTooBig);
  }
  std::vector<Vector2> corners(3);
  // Each corner goes back to the index it had, and the foot is the point the new wedge is built
  // from.
  corners[c->foot] = vector2(wedge.foot);
  corners[c->corner] = vector2(wedge.corner);
  corners[c->top] = vector2(wedge.top);
  // Keep the body's winding as it was.
  const std::array<Point, 3> was = {point(v[0]), point(v[1]), point(v[2])};
  const std::array<Point, 3> now = {point(corners[0]), point(corners[1]), point(corners[2])};
  // The sign of the cross product tells the winding. Turning the slope above to rise left gives
  // corner (-4, 0) and top (-4, 3), and the product goes from 12 to -12.
  const bool flipped = (cross(was[1] - was[0], was[2] - was[0]) > 0) != (cross(now[1] - now[0], now[2] - now[0]) > 0);
  // Exchanging two corners reverses the winding of a triangle without changing its outline.
  if (flipped) std::swap(corners[c->corner], corners[c->top]);
  body->shape.vertices = corners;
  if (e.smoothFoot) {
    // Zero or less removes the rounding, while leaving the setting out of the request keeps the
    // present one.
    if (*e.smoothFoot > 0) {
      body->smoothFootRadius = *e.smoothFoot;
    } else {
      body->smoothFootRadius.reset();
    }
  }
  return std::nullopt;
}

}  // namespace lab
