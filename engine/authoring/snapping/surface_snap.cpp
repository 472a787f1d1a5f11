/*
 * Finds the pose that sets a dragged body down on something. Fixed bodies go straight to the floor
 * line; for others, snap_to_surface walks the upward edges of the remaining bodies, discards those
 * out of reach with a cheap test, and has rest_on_edge try the rest. That turns the body first,
 * then measures its depth, then checks where it touches, since each step needs the result of the
 * one before. The lowest score wins.
 */
#include "authoring/snapping/surface_snap.h"

#include <algorithm>
#include <limits>

#include "authoring/geometry/body_outline.h"

namespace lab {

namespace {

constexpr double kClearance = 0.0005;  // metres left between a resting body and its surface
constexpr double kTurnWeight = 0.1;    // metres of move one radian of turn is worth

bool lets_everything_pass(const BodyModel& b) {
  return b.isSensor || (b.impact && b.impact->kind == ImpactMode::Kind::passThrough);
}

// Along `normal` from the edge's line: the lowest point of the body, and its
// largest distance from the pose's origin.
struct Depth {
  // Remains infinite for a body without pieces, which makes the move in rest_on_edge infinite too
  // and fails its tolerance test.
  double lowest = std::numeric_limits<double>::infinity();
  double reach = 0;
};

Depth depth_along(const BodyModel& body, const Pose& pose, const SurfaceEdge& edge) {
  Depth d;
  for_each_piece(body, pose, [&](const OutlinePiece& piece) {
    if (piece.kind == OutlinePiece::Kind::disc) {
      d.lowest = std::min(d.lowest, dot(piece.centre() - edge.a, edge.normal) - piece.radius);
      d.reach = std::max(d.reach, distance(piece.centre(), pose.position) + piece.radius);
      return;
    }
    for (std::size_t i = 0; i < piece.count; ++i) {
      const Point p = piece.corner(i);
      d.lowest = std::min(d.lowest, dot(p - edge.a, edge.normal));
      d.reach = std::max(d.reach, distance(p, pose.position));
    }
  });
  return d;
}

// Where along the edge the body touches it: the middle of its points that
// lie lowest (a box flat on the edge touches along a whole side).
double contact_along(const BodyModel& body, const Pose& pose, const SurfaceEdge& edge, const Depth& d, Point along) {
  // Rounding leaves the two bottom corners of a flat box at slightly different depths; the slack,
  // scaled to the body's size, lets both count, so the mean falls at the middle of the side.
  const double slack = 1e-6 * std::max(1.0, d.reach);
  double sum = 0;
  int count = 0;
  auto take = [&](Point p, double depth) {
    if (depth > d.lowest + slack) return;
    sum += dot(p - edge.a, along);
    ++count;
  };
  for_each_piece(body, pose, [&](const OutlinePiece& piece) {
    if (piece.kind == OutlinePiece::Kind::disc) {
      const Point low = piece.centre() - piece.radius * edge.normal;
      return take(low, dot(low - edge.a, edge.normal));
    }
    for (std::size_t i = 0; i < piece.count; ++i) take(piece.corner(i), dot(piece.corner(i) - edge.a, edge.normal));
  });
  // With no points taken, -1 stands for a place before the edge's start.
  return count ? sum / count : -1;
}

std::optional<Pose> snap_fixed_to_floor(const BodyModel& body, const Pose& proposed, double tolerance) {
  const std::optional<Extent> e = outline_extent(body, proposed);
  if (!e) return std::nullopt;
  std::optional<double> move;
  // The first candidate brings the top to y = 0, the second the bottom. With highY 0.9 and lowY
  // -0.1 they are -0.9 and 0.1, so the body rises by 0.1 if the tolerance allows. No clearance is
  // added here, and a tie goes to the top.
  for (double candidate : {-e->highY, -e->lowY}) {
    if (std::fabs(candidate) <= tolerance && (!move || std::fabs(candidate) < std::fabs(*move))) move = candidate;
  }
  if (!move) return std::nullopt;
  return Pose{proposed.position + Point{0, *move}, proposed.angle};
}

}  // namespace

std::vector<SurfaceEdge> surface_edges(const BodyModel& body) {
  std::vector<SurfaceEdge> edges;
  for_each_surface_edge(body, [&](const SurfaceEdge& e) { edges.push_back(e); });
  return edges;
}

std::optional<RestingPose> rest_on_edge(const BodyModel& body, const Pose& proposed, const SurfaceEdge& edge,
                                        double tolerance) {
  const Point e = edge.b - edge.a;
  const double len = length(e);
  if (!(len > 0)) return std::nullopt;
  const double edgeAngle = std::atan2(e.y, e.x), quarter = M_PI / 2;
  // Counting quarter turns from the edge's angle makes the edge's direction irrelevant: for an
  // edge at pi and a proposed angle of 0.1, the quotient rounds to -2 and the result is 0.
  const Pose turned{proposed.position, edgeAngle + quarter * std::round((proposed.angle - edgeAngle) / quarter)};
  const Depth d = depth_along(body, turned, edge);
  // A body sunk 0.02 into the edge has lowest -0.02 and moves 0.0205 outward; a negative move
  // lowers a hovering one.
  const double move = kClearance - d.lowest;
  if (!(std::fabs(move) <= tolerance)) return std::nullopt;
  // Measured before the move is applied, which is fine because moving along the normal does not
  // change the position along the edge.
  const double t = contact_along(body, turned, edge, d, (1 / len) * e);
  const double slack = 1e-9 * len;
  if (!(t >= -slack && t <= len + slack)) return std::nullopt;
  const Pose rested{turned.position + move * edge.normal, turned.angle};
  // Moving 0.02 and turning 0.5 rad scores 0.02 + 0.05 = 0.07, so a small shift can beat a large
  // turn.
  return RestingPose{rested, std::fabs(move) + kTurnWeight * std::fabs(turned.angle - proposed.angle)};
}

std::optional<Pose> snap_to_surface(const SceneModel& scene, std::size_t index, const Pose& proposed, double tolerance) {
  if (index >= scene.bodies.size() || !is_finite(proposed.position) || !std::isfinite(proposed.angle)) return std::nullopt;
  const BodyModel& body = scene.bodies[index];
  if (body.type == BodyType::staticBody) return snap_fixed_to_floor(body, proposed, tolerance);
  // Edges further than this cannot be reached, whatever the turn.
  const double reach = outline_reach(body);
  std::optional<RestingPose> best;
  for (std::size_t j = 0; j < scene.bodies.size(); ++j) {
    if (j == index || lets_everything_pass(scene.bodies[j])) continue;
    for_each_surface_edge(scene.bodies[j], [&](const SurfaceEdge& edge) {
      const Point from = proposed.position - edge.a, along = edge.b - edge.a;
      // for_each_surface_edge passes on edges of positive length only, so len is not zero here.
      const double across = dot(from, edge.normal), len = length(along), at = dot(from, along) / len;
      // The body spans at most across - reach to across + reach along the normal. With reach 1,
      // tolerance 0.1 and across 1.2, its lowest possible point is 0.2, above 0.1005, so the edge
      // is skipped.
      if (across - reach > kClearance + tolerance || across + reach < kClearance - tolerance) return;
      if (at < -reach || at > len + reach) return;
      const std::optional<RestingPose> r = rest_on_edge(body, proposed, edge, tolerance);
      // On equal scores the edge met first in scene order stays.
      if (r && (!best || r->score < best->score)) best = r;
    });
  }
  if (!best) return std::nullopt;
  return best->pose;
}

}  // namespace lab
