#include "core/world/polygon_pieces.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace lab {

namespace {

constexpr double kWeldDistance = 0.5 * b2_linearSlop;
// Box2D divides by the piece's area when it computes the centroid.
constexpr double kMinPieceArea = 4.0 * b2_epsilon;
constexpr double kStraight = 1e-12;

double cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

double distance(const Vector2& a, const Vector2& b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

Outline cleaned(const Outline& in) {
  Outline out;
  for (const Vector2& p : in) {
    if (out.empty() || distance(out.back(), p) > kWeldDistance) out.push_back(p);
  }
  while (out.size() > 1 && distance(out.front(), out.back()) <= kWeldDistance) out.pop_back();
  // Drop vertices on a straight line through their neighbours; each removal
  // may straighten another, so repeat until none is left.
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      const Vector2& a = out[(i + out.size() - 1) % out.size()];
      const Vector2& b = out[(i + 1) % out.size()];
      if (std::fabs(cross(a, out[i], b)) <= kStraight * (1 + distance(a, b))) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
  return out;
}

bool is_convex(const Outline& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
  }
  return true;
}

bool inside_triangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise outline. When no clean ear exists (a
// self-touching outline), the sharpest convex corner is cut anyway so that
// the loop always ends.
std::vector<Outline> triangles(Outline poly) {
  std::vector<Outline> out;
  while (poly.size() > 3) {
    const std::size_t n = poly.size();
    std::size_t ear = n;
    std::size_t fallback = n;
    for (std::size_t i = 0; i < n && ear == n; ++i) {
      const Vector2& a = poly[(i + n - 1) % n];
      const Vector2& b = poly[i];
      const Vector2& c = poly[(i + 1) % n];
      if (cross(a, b, c) <= 0) continue;
      if (fallback == n) fallback = i;
      bool clean = true;
      for (std::size_t j = 0; j < n && clean; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        if (inside_triangle(poly[j], a, b, c)) clean = false;
      }
      if (clean) ear = i;
    }
    if (ear == n) ear = fallback == n ? 0 : fallback;
    out.push_back({poly[(ear + n - 1) % n], poly[ear], poly[(ear + 1) % n]});
    poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  if (poly.size() == 3) out.push_back(poly);
  return out;
}

bool same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }

// Joins triangle `t` into convex piece `p` when they share an edge and the
// result stays convex with at most eight vertices.
bool try_merge(Outline& p, const Outline& t) {
  if (p.size() >= b2_maxPolygonVertices) return false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    for (int k = 0; k < 3; ++k) {
      // The shared edge runs the other way round in the triangle.
      if (!same(t[k], b) || !same(t[(k + 1) % 3], a)) continue;
      Outline merged = p;
      merged.insert(merged.begin() + static_cast<std::ptrdiff_t>(i + 1), t[(k + 2) % 3]);
      if (!is_convex(merged)) return false;
      p = std::move(merged);
      return true;
    }
  }
  return false;
}

}  // namespace

double signed_area(const Outline& p) {
  double twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  return twice / 2;
}

bool usable_convex_piece(const Outline& piece) {
  if (piece.size() < 3 || piece.size() > b2_maxPolygonVertices) return false;
  // Box2D welds points closer than half the linear slop; three must remain.
  std::size_t distinct = 0;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    bool unique = true;
    for (std::size_t j = 0; j < i && unique; ++j) unique = distance(piece[i], piece[j]) >= kWeldDistance;
    if (unique) ++distinct;
  }
  return distinct >= 3 && std::fabs(signed_area(piece)) > kMinPieceArea;
}

std::vector<Outline> convex_pieces(const Outline& polygon) {
  Outline poly = cleaned(polygon);
  if (poly.size() < 3) return {};
  if (signed_area(poly) < 0) std::reverse(poly.begin(), poly.end());
  std::vector<Outline> pieces;
  if (is_convex(poly)) {
    // A fan of pieces sharing the first vertex.
    for (std::size_t start = 1; start + 1 < poly.size(); start += b2_maxPolygonVertices - 2) {
      Outline piece{poly[0]};
      for (std::size_t i = start; i < poly.size() && piece.size() < b2_maxPolygonVertices; ++i) piece.push_back(poly[i]);
      pieces.push_back(std::move(piece));
    }
  } else {
    for (const Outline& t : triangles(poly)) {
      if (signed_area(t) <= 0) continue;
      bool merged = false;
      // Consecutive ears usually neighbour each other: try the latest pieces.
      for (std::size_t back = 0; back < 4 && back < pieces.size() && !merged; ++back) {
        merged = try_merge(pieces[pieces.size() - 1 - back], t);
      }
      if (!merged) pieces.push_back(t);
    }
  }
  pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [](const Outline& p) { return !usable_convex_piece(p); }),
               pieces.end());
  return pieces;
}

}  // namespace lab
