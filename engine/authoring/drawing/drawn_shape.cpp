/*
 * Turns a drag into the geometry of one drawing tool and writes that geometry as preview JSON.
 * drawn_shape rejects ends outside the coordinate cap, hands a blank shape to the tool's helper,
 * and tests the result against the cap again, since minimum sizes and snapping can carry it beyond
 * the ends of the drag. Each helper fills the fields its tool uses and leaves the others at zero
 * or empty, so drawn_shape_json has to choose its keys by tool.
 */
#include "authoring/drawing/drawn_shape.h"

#include <algorithm>
#include <cmath>

#include "authoring/drawing/angle_snap.h"
#include "core/json/number_format.h"
#include "core/json/writer.h"
#include "core/support/limits.h"
#include "core/world/strip_path.h"

namespace lab {

namespace {

constexpr int kCapsuleArcSegments = 8;
constexpr int kSpiralPointsPerTurn = 48;  // as the world samples a spiral strip
// A spiral's preview has at most this many centre-line points, and its
// outline twice as many: past six turns it is sampled more coarsely than
// the world does, so that writing it out stays within a pointer move's time.
constexpr int kMaxSpiralPreviewPoints = 289;
static_assert(2 * kMaxSpiralPreviewPoints <= int(limits::kMaxPolygonVertices));

Point along(double degrees) { return {std::cos(radians(degrees)), std::sin(radians(degrees))}; }

// The corners of a w × h rectangle about `centre` turned by `angle` degrees.
std::vector<Point> rectangle(Point centre, double w, double h, double angle) {
  // u and v are half the width and half the height along the turned axes, and the corners are
  // taken in counter-clockwise order from -u-v.
  const Point u = (w / 2) * along(angle), v = (h / 2) * along(angle + 90);
  return {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
}

void circle(DrawnShape& s, Point from, double drag) { s.centre = from, s.radius = std::max(drag, kMinCircleRadius); }

void box(DrawnShape& s, Point from, Point d) {
  s.width = std::max(std::fabs(d.x), kMinBoxSide);
  s.height = std::max(std::fabs(d.y), kMinBoxSide);
  // The box grows from the start towards the drag even when a side is raised to its minimum: a
  // drag of (-0.02, 1) gives a width of 0.1 and a centre 0.05 to the left of the start.
  s.centre = from + Point{std::copysign(s.width / 2, d.x), std::copysign(s.height / 2, d.y)};
  s.outline = rectangle(s.centre, s.width, s.height, 0);
}

// The sloping side runs from the start along the drag, rising the way the
// drag goes when it is level; the right angle sits level with its low end,
// under its high end.
void slope(DrawnShape& s, Point from, Point d, double drag) {
  const double line = snap_line_angle(degrees(std::atan2(d.y, d.x)), AngleRule::slope);
  const double incline = std::clamp(std::fabs(line), kMinSlopeDegrees, kMaxSlopeDegrees);
  // The snapped line has lost the drag's direction, so the clamped incline takes the line's sign
  // and is turned round if it points against the drag. A level drag to the left becomes -5 degrees
  // here and 175 after the flip, which rises to the left.
  Point direction = along(line < 0 || (line == 0 && d.x < 0) ? -incline : incline);
  if (dot(direction, d) < 0) direction = -1 * direction;
  s.length = std::max(drag, kMinSlopeLength);
  const Point end = from + s.length * direction;
  // The lower end becomes the foot whichever way the drag went, so a downhill drag gives a proper
  // wedge too.
  const Point foot = from.y <= end.y ? from : end, top = from.y <= end.y ? end : from;
  s.wedge = Wedge{foot, {top.x, foot.y}, top};
  s.angle = radians(incline);
  const std::array<Point, 3> corners = wedge_outline(*s.wedge);
  s.outline.assign(corners.begin(), corners.end());
  s.centre = (1.0 / 3) * (corners[0] + corners[1] + corners[2]);
}

void plank(DrawnShape& s, Point from, Point to, Point d, double drag) {
  const double angle = snap_line_angle(degrees(std::atan2(d.y, d.x)), AngleRule::plank);
  s.length = std::max(drag, kMinPlankLength);
  s.thickness = kPlankThickness;
  s.angle = radians(angle);
  // The centre is the middle of the drag itself, so a snapped angle or a raised length turns or
  // stretches the plank about that point, and its ends may leave the start and the pointer.
  s.centre = 0.5 * (from + to);
  s.outline = rectangle(s.centre, s.length, s.thickness, angle);
}

void regular_polygon(DrawnShape& s, Point from, Point d, double drag, int sides) {
  const double first = snap_drag_direction(d, AngleRule::whole);
  s.centre = from;
  s.radius = std::max(drag, kMinPolygonRadius);
  s.sides = std::clamp(sides, kMinPolygonSides, kMaxPolygonSides);
  s.angle = radians(first);
  // The first corner lies in the snapped direction and the others follow at equal steps, 72
  // degrees for five sides.
  for (int i = 0; i < s.sides; ++i) s.outline.push_back(from + s.radius * along(first + 360.0 * i / s.sides));
}

// From the start along the drag, with round ends.
void capsule(DrawnShape& s, Point from, Point d, double drag) {
  const double direction = snap_drag_direction(d, AngleRule::whole);
  s.length = std::max(drag, kMinCapsuleLength);
  // The shortest length, 0.6 m, divided by 1.5 gives 0.4 m, which is already the cap, so longer
  // capsules keep that width.
  s.thickness = std::min(s.length / 1.5, kMaxCapsuleThickness);
  s.angle = radians(direction);
  const Point end = from + s.length * along(direction);
  s.centre = 0.5 * (from + end);
  s.centreLine = {from, end};
  const double r = s.thickness / 2;
  // Half a circle round the far end, from the right of the axis to its left, then half a circle
  // round the start. Each has 9 points, and the straight sides are the joins between the two.
  for (const auto& [c, start] : {std::pair{end, direction - 90}, std::pair{from, direction + 90}}) {
    for (int i = 0; i <= kCapsuleArcSegments; ++i) s.outline.push_back(c + r * along(start + 180.0 * i / kCapsuleArcSegments));
  }
}

// An Archimedean spiral out from the start, as the world builds a spiral
// strip.
void spiral(DrawnShape& s, Point from, double drag, double turns) {
  s.centre = from;
  s.radius = std::max(drag, kMinSpiralRadius);
  // NaN would pass through the clamp, so a turn count that is not finite is replaced first; the
  // divisions below then get a positive, finite number.
  s.turns = std::clamp(std::isfinite(turns) ? turns : kMinSpiralTurns, kMinSpiralTurns, kMaxDrawnSpiralTurns);
  s.thickness = kSpiralThickness;
  // Six turns still get 288 / 6 = 48 points each, while twelve get 288 / 12 = 24 and a count of 12
  // * 24 + 1 = 289, the cap.
  const int perTurn = std::min(kSpiralPointsPerTurn, static_cast<int>((kMaxSpiralPreviewPoints - 1) / s.turns));
  const int count = static_cast<int>(std::ceil(s.turns * perTurn)) + 1;
  Outline local;
  for (int i = 0; i < count; ++i) {
    // Radius and angle grow in step, from zero at the start to the full radius at the last point.
    // The fewest turns, 0.25, give 13 points, so the divisor is never zero.
    const double f = double(i) / (count - 1), a = 2 * M_PI * s.turns * f;
    local.push_back({float(s.radius * f * std::cos(a)), float(s.radius * f * std::sin(a))});
  }
  for (const Vector2& p : local) s.centreLine.push_back(from + point(p));
  // The strip is worked out about the origin in float, and the start is added afterwards, so a
  // spiral far from the origin does not lose detail to float rounding.
  for (const Vector2& p : strip_outline(local, float(s.thickness))) s.outline.push_back(from + point(p));
}

bool within_cap(double v) { return std::fabs(v) <= limits::kMaxSceneCoordinate; }

bool within_cap(const DrawnShape& s) {
  for (double v : {s.centre.x, s.centre.y, s.radius, s.length, s.width, s.height}) {
    if (!within_cap(v)) return false;
  }
  for (const Point& p : s.outline) {
    if (!within_cap(p.x) || !within_cap(p.y)) return false;
  }
  return true;
}

// Written straight into one string, a point at a time: a spiral's outline
// has hundreds of points.
std::string points_json(const std::vector<Point>& points) {
  std::string out;
  // An estimate of 24 characters a point plus the outer brackets; longer text only makes the
  // string grow.
  out.reserve(points.size() * 24 + 2);
  out.push_back('[');
  // Room for two numbers and up to four other characters: the comma between points, two brackets
  // and the comma between x and y.
  char text[2 * kMaxNumberText + 4];
  for (std::size_t i = 0; i < points.size(); ++i) {
    char* t = text;
    if (i) *t++ = ',';
    *t++ = '[';
    t = write_f32(t, float(points[i].x));
    *t++ = ',';
    t = write_f32(t, float(points[i].y));
    *t++ = ']';
    out.append(text, static_cast<std::size_t>(t - text));
  }
  out.push_back(']');
  return out;
}

}  // namespace

std::optional<DrawingTool> drawing_tool(int index) {
  // The enum runs from 0 without gaps and ends at spiral, so this test makes the cast valid; a
  // tool added after spiral must move the upper bound.
  if (index < 0 || index > static_cast<int>(DrawingTool::spiral)) return std::nullopt;
  return static_cast<DrawingTool>(index);
}

std::optional<DrawnShape> drawn_shape(DrawingTool tool, Point from, Point to, const DrawingOptions& options) {
  for (double v : {from.x, from.y, to.x, to.y}) {
    if (!within_cap(v)) return std::nullopt;  // also NaN
  }
  const Point d = to - from;
  const double drag = length(d);
  DrawnShape s;
  s.tool = tool;
  switch (tool) {
    case DrawingTool::circle: circle(s, from, drag); break;
    case DrawingTool::box: box(s, from, d); break;
    case DrawingTool::slope: slope(s, from, d, drag); break;
    case DrawingTool::plank: plank(s, from, to, d, drag); break;
    case DrawingTool::regularPolygon: regular_polygon(s, from, d, drag, options.sides); break;
    case DrawingTool::capsule: capsule(s, from, d, drag); break;
    case DrawingTool::spiral: spiral(s, from, drag, options.turns); break;
  }
  if (!within_cap(s)) return std::nullopt;
  return s;
}

std::string drawn_shape_json(const DrawnShape& s) {
  JsonObject o;
  const DrawingTool t = s.tool;
  if (t == DrawingTool::circle) {
    std::string circle = "[";
    for (double v : {s.centre.x, s.centre.y, s.radius}) {
      // Before the first number the text is just the opening bracket, so a size above one means a
      // comma is due.
      if (circle.size() > 1) circle.push_back(',');
      append_f32(circle, float(v));
    }
    o.raw("circle", circle + "]");
  } else {
    o.raw("points", points_json(s.outline));
  }
  if (t == DrawingTool::slope || t == DrawingTool::plank) o.f32("angle", float(s.angle));
  if (t == DrawingTool::slope || t == DrawingTool::plank || t == DrawingTool::capsule) o.f32("length", float(s.length));
  if (t == DrawingTool::box) o.raw("size", pair_f32(float(s.width), float(s.height)));
  return o.str();
}

}  // namespace lab
