/*
 * Rests one body on the longest top edge of another. place_on picks the edge, orders its ends,
 * finds the spot on it, and proposes a pose slightly above that spot for rest_on_edge to lower.
 * The body is written to only when that succeeds, so a refusal leaves it where it was.
 */
#include "authoring/builders/placement.h"

#include <algorithm>
#include <cmath>

#include "authoring/assistant/number_text.h"
#include "authoring/geometry/body_outline.h"
#include "authoring/snapping/surface_snap.h"

namespace lab {
namespace {

constexpr double kLevel = 0.0001;       // metres: an edge this close to level is walked from the left
constexpr double kSpareX = 0.0001;      // metres an at_x may lie past the edge's ends
constexpr double kLift = 0.01;          // metres above the edge the body starts from
constexpr double kNoOutlineReach = 1;   // metres, for a body without an outline

}  // namespace

std::optional<Error> place_on(SceneModel& scene, std::size_t index, std::size_t support, const Placement& where) {
  const BodyModel& base = scene.bodies[support];
  BodyModel& body = scene.bodies[index];
  std::optional<SurfaceEdge> top;
  for_each_surface_edge(base, [&](const SurfaceEdge& e) {
    // The strict comparison keeps the first of several equally long edges.
    if (!top || distance(e.a, e.b) > distance(top->a, top->b)) top = e;
  });
  if (!top) return Error{"'" + base.name + "' has no top surface to rest on (a circle has none)."};

  const bool level = std::fabs(top->a.y - top->b.y) <= kLevel;
  // Fixes which end distances count from: the left end of a level edge, the lower end of a sloping
  // one.
  const bool aFirst = level ? top->a.x <= top->b.x : top->a.y <= top->b.y;
  const Point start = aFirst ? top->a : top->b, end = aFirst ? top->b : top->a;
  const double len = distance(start, end);
  Point spot;
  if (where.atX) {
    const double left = std::min(start.x, end.x), right = std::max(start.x, end.x);
    // An upright edge has a single x, so at_x cannot pick a spot on it and the division below
    // would be by nearly zero.
    const bool upright = std::fabs(end.x - start.x) <= 1e-12;
    if (upright || *where.atX < left - kSpareX || *where.atX > right + kSpareX) {
      return Error{"at_x " + assistant::shortest(float(*where.atX)) + " m is off '" + base.name + "': its top runs from x = " +
                   assistant::shortest(float(left)) + " to " + assistant::shortest(float(right)) + " m."};
    }
    // The clamp brings an at_x within the 0.0001 m allowance back onto the edge.
    const double t = std::clamp((*where.atX - start.x) / (end.x - start.x), 0.0, 1.0);
    spot = start + t * (end - start);
  } else {
    // Measured along the slope and not along x: on an edge from (0, 0) to (3, 4), 2.5 m gives
    // (1.5, 2). Values beyond either end stop at that end.
    const double along = std::clamp(where.along.value_or(len / 2), 0.0, len);
    spot = start + (along / len) * (end - start);
  }

  double angle = body.transform.angle;
  // The slope is the normal's angle less a quarter turn: a normal at 120 degrees adds 30 to the
  // box's own angle. Other shapes and strips keep theirs.
  if (body.shape.type == ShapeType::rectangle && !body.strip) angle += std::atan2(top->normal.y, top->normal.x) - M_PI / 2;
  double r = outline_reach(body);
  if (!(r > 0)) r = kNoOutlineReach;
  // The centre starts the body's reach plus 0.01 m from the edge along its normal, so a reach of
  // 0.5 starts 0.51 m away, clear of the edge line.
  const Pose proposed{spot + (r + kLift) * top->normal, angle};
  const std::optional<RestingPose> rested = rest_on_edge(body, proposed, *top, 4 * r + 1);
  if (!rested) return Error{"'" + body.name + "' does not fit on '" + base.name + "' there."};
  body.transform.position = vector2(rested->pose.position);
  body.transform.angle = float(rested->pose.angle);
  return std::nullopt;
}

}  // namespace lab
