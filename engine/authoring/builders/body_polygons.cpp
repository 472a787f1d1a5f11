/*
 * Cuts bodies into convex polygons, clips those against one another, and puts the results together
 * as bodies again. Pieces come from convex_pieces_of wound counter-clockwise, and the clipping
 * relies on that to tell the inside of a side from the outside. intersection and difference both
 * repeat one half-plane clip, once for each side of the second piece. connected_groups then sorts
 * pieces into those that hang together, and body_of_pieces makes one body from such a list.
 */
#include "authoring/builders/body_polygons.h"

#include <algorithm>
#include <cmath>

#include "authoring/geometry/body_pieces.h"
#include "core/world/polygon_pieces.h"

namespace lab {
namespace {

constexpr int kCircleSides = 48;
constexpr double kTouch = 1e-6;  // metres within which two sides lie on one another

// Positive for corners running counter-clockwise, negative for clockwise; a unit square gives 2 or
// -2.
double signed_twice_area(const ConvexPiece& p) {
  double sum = 0;
  for (std::size_t i = 0; i < p.size(); ++i) sum += cross(p[i], p[(i + 1) % p.size()]);
  return sum;
}

void add_ring(const Outline& ring, std::vector<ConvexPiece>& out) {
  for (const Outline& piece : convex_pieces(ring)) {
    ConvexPiece p;
    for (const Vector2& v : piece) p.push_back(point(v));
    // Turns clockwise pieces round. Left as they were, their inward normals would point outwards
    // and clipping would keep the wrong side.
    if (signed_twice_area(p) < 0) std::reverse(p.begin(), p.end());
    out.push_back(std::move(p));
  }
}

// Whether the stretch from s to e lies along the cut.
bool on_cut(const std::optional<CutLine>& cut, Point s, Point e) {
  if (!cut) return false;
  const Point d = cut->to - cut->from;
  const double len = length(d);
  // The midpoint stands for the whole stretch. touch passes stretches already shared by two sides,
  // and this asks whether the middle lies on the cut's line and between its ends, give or take
  // kTouch.
  const Point u = (1 / len) * d, mid = 0.5 * (s + e);
  const double along = dot(mid - cut->from, u);
  return std::fabs(cross(u, mid - cut->from)) <= kTouch && along >= -kTouch && along <= len + kTouch;
}

// Whether two pieces share a stretch of side (other than along the cut).
bool touch(const ConvexPiece& p, const ConvexPiece& q, const std::optional<CutLine>& cut) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point a = p[i], b = p[(i + 1) % p.size()];
    const double len = distance(a, b);
    // A side this short has no dependable direction, and the division below would fail at length
    // zero.
    if (!(len > kTouch)) continue;
    const Point u = (1 / len) * (b - a);
    for (std::size_t j = 0; j < q.size(); ++j) {
      const Point c = q[j], d = q[(j + 1) % q.size()];
      // Both ends of the other side must lie on this side's line; otherwise the two cross or meet
      // at a point at most.
      if (std::fabs(cross(u, c - a)) > kTouch || std::fabs(cross(u, d - a)) > kTouch) continue;
      const double s0 = dot(c - a, u), s1 = dot(d - a, u);
      // The overlap is measured along this side. With a length of 2 and the other side running
      // from 1 to 3, lo is 1 and hi is 2, a shared stretch of 1. Pieces meeting at a corner give
      // hi - lo of 0 and do not count as touching.
      const double lo = std::max(0.0, std::min(s0, s1)), hi = std::min(len, std::max(s0, s1));
      if (hi - lo > kTouch && !on_cut(cut, a + lo * u, a + hi * u)) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<ConvexPiece> convex_pieces_of(const BodyModel& body) {
  std::vector<ConvexPiece> out;
  for_each_piece(body, pose_of(body), [&](const OutlinePiece& piece) {
    Outline ring;
    if (piece.kind == OutlinePiece::Kind::disc) {
      // The corners lie on the circle, so the polygon's area is about 0.3 % smaller than the
      // disc's.
      for (int k = 0; k < kCircleSides; ++k) {
        const double a = 2 * M_PI * k / kCircleSides;
        ring.push_back(vector2(piece.centre() + piece.radius * Point{std::cos(a), std::sin(a)}));
      }
    } else if (piece.kind == OutlinePiece::Kind::ring) {
      for (std::size_t i = 0; i < piece.count; ++i) ring.push_back(vector2(piece.corner(i)));
    } else {
      return;  // a line has no area
    }
    add_ring(ring, out);
  });
  return out;
}

ConvexPiece clip_to_half_plane(const ConvexPiece& piece, Point a, Point normal) {
  ConvexPiece out;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const Point p = piece[i], q = piece[(i + 1) % piece.size()];
    const double dp = dot(p - a, normal), dq = dot(q - a, normal);
    if (dp >= 0) out.push_back(p);
    // Adds the crossing point when the side passes from one half to the other. With dp = 1 and dq
    // = -3 it lies 1 / 4 of the way from p to q. The normal's length cancels in the ratio, so it
    // need not be a unit vector, and differing signs keep the divisor from being zero.
    if ((dp >= 0) != (dq >= 0)) out.push_back(p + (dp / (dp - dq)) * (q - p));
  }
  // Fewer than three corners enclose nothing, so a piece wholly outside becomes empty, which ends
  // the callers' loops.
  return out.size() >= 3 ? out : ConvexPiece{};
}

ConvexPiece intersection(const ConvexPiece& p, const ConvexPiece& q) {
  ConvexPiece out = p;
  for (std::size_t i = 0; i < q.size() && !out.empty(); ++i) {
    const Point a = q[i], b = q[(i + 1) % q.size()];
    out = clip_to_half_plane(out, a, {-(b.y - a.y), b.x - a.x});  // the inside of a counter-clockwise side
  }
  return out;
}

std::vector<ConvexPiece> difference(const ConvexPiece& p, const ConvexPiece& q) {
  // What lies outside side i of q but inside its sides before i: disjoint
  // convex pieces that together are p − q.
  std::vector<ConvexPiece> out;
  ConvexPiece rest = p;
  for (std::size_t i = 0; i < q.size() && !rest.empty(); ++i) {
    const Point a = q[i], b = q[(i + 1) % q.size()];
    const Point inward{-(b.y - a.y), b.x - a.x};
    ConvexPiece outside = clip_to_half_plane(rest, a, -1 * inward);
    // Slivers no larger than kMinPieceArea are dropped, so the pieces may add up to slightly less
    // than the true difference. A square well inside a larger one leaves four pieces, one for each
    // of its sides.
    if (piece_area(outside) > kMinPieceArea) out.push_back(std::move(outside));
    rest = clip_to_half_plane(rest, a, inward);
  }
  return out;
}

double piece_area(const ConvexPiece& piece) { return std::fabs(signed_twice_area(piece)) / 2; }

double total_area(const std::vector<ConvexPiece>& pieces) {
  double sum = 0;
  for (const ConvexPiece& p : pieces) sum += piece_area(p);
  return sum;
}

// Joins touching pieces through a table in which each entry leads towards its group's root. Sides
// that meet along the cut do not join, so a body cut in two falls into separate groups unless it
// still connects elsewhere.
std::vector<std::vector<ConvexPiece>> connected_groups(const std::vector<ConvexPiece>& pieces,
                                                       const std::optional<CutLine>& cut) {
  const std::size_t n = pieces.size();
  std::vector<std::size_t> group(n);
  for (std::size_t i = 0; i < n; ++i) group[i] = i;
  auto root = [&](std::size_t i) {
    while (group[i] != i) i = group[i] = group[group[i]];
    return i;
  };
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      // Pieces already in one group skip the costlier side-by-side test.
      if (root(i) != root(j) && touch(pieces[i], pieces[j], cut)) group[root(j)] = root(i);
    }
  }
  std::vector<std::vector<ConvexPiece>> out;
  // The value n marks a root that has no output group yet. Groups therefore come out in the order
  // of their first pieces.
  std::vector<std::size_t> slot(n, n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t r = root(i);
    if (slot[r] == n) {
      slot[r] = out.size();
      out.emplace_back();
    }
    out[slot[r]].push_back(pieces[i]);
  }
  return out;
}

// Needs at least one piece, with a total area above zero, since it divides by the area and takes
// the first piece as the main shape. What is not replaced here, such as material, style and
// velocity, is carried over from `like`.
BodyModel body_of_pieces(const BodyModel& like, const std::vector<ConvexPiece>& pieces) {
  double area = 0;
  Point moment;
  for (const ConvexPiece& p : pieces) {
    const double twice = signed_twice_area(p);
    Point c;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Point a = p[i], b = p[(i + 1) % p.size()];
      // Sums each side's share of the centroid. For the unit square at the origin this gives (3,
      // 3), and dividing by 3 * 2 gives (0.5, 0.5).
      c = c + cross(a, b) * (a + b);
    }
    c = (1 / (3 * twice)) * c;
    area += twice / 2;
    moment = moment + (twice / 2) * c;
  }
  const Point centre = (1 / area) * moment;
  BodyModel b = like;
  // The pieces already carry the old body's rotation in their corners, so the angle starts again
  // at 0; keeping it would turn them twice.
  b.transform = {vector2(centre), 0};
  b.strip.reset();
  b.parts.reset();
  auto local = [&](const ConvexPiece& p) {
    Shape s;
    s.type = ShapeType::polygon;
    for (const Point& v : p) s.vertices.push_back(vector2(v - centre));
    return s;
  };
  b.shape = local(pieces.front());
  if (pieces.size() > 1) {
    b.parts.emplace();
    // Parts need no offset or angle of their own, because local has already made their corners
    // relative to the common centre.
    for (std::size_t i = 1; i < pieces.size(); ++i) b.parts->push_back(BodyPart{local(pieces[i]), {0, 0}, 0});
  }
  return b;
}

}  // namespace lab
