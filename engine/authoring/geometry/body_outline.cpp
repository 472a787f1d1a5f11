/*
 * Answers the outline questions by visiting a body's pieces with for_each_piece and combining the
 * results: extents and reach grow over the pieces, distances take the smallest. The two point
 * queries share nearest_on_piece, which treats a disc by its radius and rings and lines segment by
 * segment. Infinity is the starting value, so a body without pieces gives no extent, no nearest
 * point and an infinite distance.
 */
#include "authoring/geometry/body_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "authoring/geometry/body_pieces.h"

namespace lab {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

Point nearest_on_segment(Point p, Point a, Point b) {
  const Point ab = b - a;
  const double len2 = dot(ab, ab);
  // Two equal corners make a segment of no length, which would divide by zero below.
  if (!(len2 > 0)) return a;
  // The clamp keeps the point between the ends. From (0,0) to (4,0) with p at (6,3), t is 24 / 16
  // = 1.5, cut to 1, giving (4,0).
  const double t = std::clamp(dot(p - a, ab) / len2, 0.0, 1.0);
  return a + t * ab;
}

// Even-odd rule: a point inside any ring lies inside the body.
bool inside_ring(const OutlinePiece& ring, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.count - 1; i < ring.count; j = i++) {
    const Point a = ring.corner(i), b = ring.corner(j);
    // An edge counts only when its ends lie on different sides of p's height, so level edges are
    // skipped and the division is never by zero. The strict comparison on both ends counts a
    // corner shared by two edges consistently.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

// The nearest point of one piece's outline, and whether `p` lies inside it.
struct Nearest {
  Point at;
  double distance = kInfinity;
  bool inside = false;
};

Nearest nearest_on_piece(const OutlinePiece& piece, Point p) {
  Nearest n;
  if (piece.kind == OutlinePiece::Kind::disc) {
    const Point d = p - piece.centre();
    const double len = length(d);
    // At the exact centre there is no direction to p, so the frame's x axis is used.
    const Point dir = len > 0 ? (1 / len) * d : Point{piece.frame.c, piece.frame.s};
    n.at = piece.centre() + piece.radius * dir;
    n.distance = std::fabs(len - piece.radius);
    n.inside = len <= piece.radius;
    return n;
  }
  // A ring has a closing segment from its last corner to its first; an open line has one segment
  // fewer.
  const std::size_t segments = piece.kind == OutlinePiece::Kind::ring ? piece.count : piece.count - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const Point q = nearest_on_segment(p, piece.corner(i), piece.corner((i + 1) % piece.count));
    const double d = distance(p, q);
    if (d < n.distance) n.at = q, n.distance = d;
  }
  // A line of one corner has no segments, so the loop above leaves n unset.
  if (piece.count == 1) n.at = piece.corner(0), n.distance = distance(p, n.at);
  n.inside = piece.kind == OutlinePiece::Kind::ring && piece.count >= 3 && inside_ring(piece, p);
  return n;
}

}  // namespace

std::optional<Extent> outline_extent(const BodyModel& body, const Pose& pose) {
  // The extent starts inverted, so the test after the visit fails when no piece was taken.
  Extent e{kInfinity, -kInfinity, kInfinity, -kInfinity};
  auto take = [&](Point p, double r) {
    e.lowX = std::min(e.lowX, p.x - r), e.highX = std::max(e.highX, p.x + r);
    e.lowY = std::min(e.lowY, p.y - r), e.highY = std::max(e.highY, p.y + r);
  };
  for_each_piece(body, pose, [&](const OutlinePiece& piece) {
    if (piece.kind == OutlinePiece::Kind::disc) return take(piece.centre(), piece.radius);
    for (std::size_t i = 0; i < piece.count; ++i) take(piece.corner(i), 0);
  });
  if (!(e.lowX <= e.highX) || !(e.lowY <= e.highY)) return std::nullopt;
  return e;
}

double outline_distance(const BodyModel& body, const Pose& pose, Point p) {
  double best = kInfinity;
  for_each_piece(body, pose, [&](const OutlinePiece& piece) {
    const Nearest n = nearest_on_piece(piece, p);
    best = std::min(best, n.inside ? 0.0 : n.distance);
  });
  return best;
}

std::optional<Point> nearest_outline_point(const BodyModel& body, const Pose& pose, Point p) {
  std::optional<Point> best;
  double bestDistance = kInfinity;
  for_each_piece(body, pose, [&](const OutlinePiece& piece) {
    const Nearest n = nearest_on_piece(piece, p);
    // The distance is to the edge even when p is inside, unlike in outline_distance. On a tie the
    // piece visited first wins.
    if (n.distance < bestDistance) best = n.at, bestDistance = n.distance;
  });
  return best;
}

double outline_reach(const BodyModel& body) {
  double reach = 0;
  for_each_piece(body, Pose{}, [&](const OutlinePiece& piece) {
    if (piece.kind == OutlinePiece::Kind::disc) {
      // A disc's farthest point lies beyond its centre: a centre 3 away with radius 2 reaches 5.
      // For straight edges the farthest point is a corner, so corners suffice below.
      reach = std::max(reach, length(piece.centre()) + piece.radius);
      return;
    }
    for (std::size_t i = 0; i < piece.count; ++i) reach = std::max(reach, length(piece.corner(i)));
  });
  return reach;
}

}  // namespace lab
