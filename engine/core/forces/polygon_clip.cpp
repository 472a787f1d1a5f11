/*
 * Cuts one polygon by each edge of another in turn, and measures area and centroid with the
 * shoelace sums.
 */
#include "core/forces/polygon_clip.h"

#include <cmath>

namespace lab {

namespace {

// Positive on the inner (left) side of the edge a→b.
double side(Point2 a, Point2 b, Point2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

Point2 crossing(Point2 p, Point2 q, double sp, double sq) {
  // The caller passes ends on different sides, so the divisor is not zero: sp = 3 and sq = -1 give
  // t = 0.75.
  const double t = sp / (sp - sq);
  return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
}

}  // namespace

// `clip` must not be the same vector as `out`, which is rewritten while the edges are still being
// read.
void clip_convex(const std::vector<Point2>& subject, const std::vector<Point2>& clip, std::vector<Point2>& out) {
  out = subject;
  std::vector<Point2> in;
  for (std::size_t e = 0; e < clip.size() && !out.empty(); ++e) {
    const Point2 a = clip[e], b = clip[(e + 1) % clip.size()];
    in.swap(out);
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
      const Point2 p = in[i], q = in[(i + 1) % in.size()];
      const double sp = side(a, b, p), sq = side(a, b, q);
      if (sp >= 0) out.push_back(p);
      if ((sp >= 0) != (sq >= 0)) out.push_back(crossing(p, q, sp, sq));
    }
  }
}

AreaCentroid area_centroid(const std::vector<Point2>& poly) {
  double twice = 0, cx = 0, cy = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Point2 p = poly[i], q = poly[(i + 1) % poly.size()];
    const double c = p.x * q.y - q.x * p.y;
    twice += c;
    cx += (p.x + q.x) * c;
    cy += (p.y + q.y) * c;
  }
  AreaCentroid r;
  if (twice == 0) return r;
  r.area = std::fabs(twice) / 2;
  // Dividing by the signed sum cancels the sign of a clockwise winding.
  r.centroid = {cx / (3 * twice), cy / (3 * twice)};
  return r;
}

}  // namespace lab
