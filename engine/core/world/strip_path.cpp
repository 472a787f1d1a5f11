/*
 * Turns a strip into geometry in two steps: strip_centre_line gives a cleaned polyline, and
 * strip_outline widens such a line into a closed polygon. The second step relies on neighbouring
 * points being distinct, which the first ensures by dropping points too close together.
 */
#include "core/world/strip_path.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "core/support/limits.h"

namespace lab {

namespace {

// Box2D needs chain vertices further apart than the linear slop.
constexpr double kChainWeld = 2.0 * b2_linearSlop;
constexpr int kSpiralPointsPerTurn = 48;
// Corners sharper than this are bevelled instead of mitred far out.
constexpr double kMaxMiter = 4.0;

// Radius and angle both grow linearly with s, from the origin out to the full radius.
Outline spiral(const Strip& strip) {
  const double radius = strip.radius.value_or(1.0f);
  const double turns = std::clamp(double(strip.turns.value_or(1.0f)), 0.0, double(limits::kMaxSpiralTurns));
  const double sense = strip.clockwise.value_or(false) ? -1.0 : 1.0;
  // One turn gives 48 + 1 = 49 points. The minimum of 2 keeps count - 1 from being zero; with 0
  // turns the result is a straight segment.
  const int count = std::max(2, static_cast<int>(std::ceil(turns * kSpiralPointsPerTurn)) + 1);
  Outline out;
  for (int i = 0; i < count; ++i) {
    const double s = double(i) / (count - 1);
    const double angle = sense * 2 * M_PI * turns * s;
    out.push_back({float(radius * s * std::cos(angle)), float(radius * s * std::sin(angle))});
  }
  return out;
}

}  // namespace

Outline strip_centre_line(const Strip& strip) {
  // A spiral with at least two points of its own uses those instead of generated ones.
  const Outline& raw = strip.kind == StripKind::spiral && strip.points.size() < 2 ? spiral(strip) : strip.points;
  Outline out;
  for (const Vector2& p : raw) {
    // Distance is measured from the last point kept, not the last one read, so a run of tiny steps
    // still adds a point once it has gone far enough. A final point too close to its predecessor
    // is dropped.
    if (out.empty() || std::hypot(double(p.x) - out.back().x, double(p.y) - out.back().y) > kChainWeld) out.push_back(p);
  }
  return out;
}

Outline strip_outline(const Outline& centre, float thickness) {
  const double half = std::fabs(double(thickness)) / 2;
  if (half <= 0 || centre.size() < 2) return {};
  const std::size_t n = centre.size();
  auto normal = [&](std::size_t i) {  // left normal of segment i → i+1
    const double dx = double(centre[i + 1].x) - centre[i].x;
    const double dy = double(centre[i + 1].y) - centre[i].y;
    const double len = std::hypot(dx, dy);
    // Coinciding points would make len zero and the normal NaN.
    return b2Vec2(float(-dy / len), float(dx / len));
  };
  Outline left, right;
  for (std::size_t i = 0; i < n; ++i) {
    b2Vec2 nrm;
    double stretch = 1;
    if (i == 0) {
      nrm = normal(0);
    } else if (i == n - 1) {
      nrm = normal(n - 2);
    } else {
      const b2Vec2 a = normal(i - 1), b = normal(i);
      nrm = a + b;
      const float len = nrm.Length();
      // The line doubles back on itself here: the two normals cancel and have no usable mean, so
      // the incoming one is taken.
      if (len < 1e-6f) {
        nrm = a;
      } else {
        nrm *= 1.0f / len;
        // The dot product is the cosine of half the turn, so dividing by it keeps both edges at
        // half the thickness. A right-angle corner gives 1 / 0.707 = 1.41; the cap stops sharp
        // corners from shooting far out.
        stretch = std::min(kMaxMiter, 1.0 / std::max(1e-6, double(b2Dot(nrm, a))));
      }
    }
    const double d = half * stretch;
    left.push_back({float(centre[i].x + nrm.x * d), float(centre[i].y + nrm.y * d)});
    right.push_back({float(centre[i].x - nrm.x * d), float(centre[i].y - nrm.y * d)});
  }
  // Forward along the right side, then back along the left, makes one closed ring.
  Outline outline = right;
  outline.insert(outline.end(), left.rbegin(), left.rend());
  // Gives the ring the same winding whichever way the centre line runs.
  if (signed_area(outline) < 0) std::reverse(outline.begin(), outline.end());
  return outline;
}

}  // namespace lab
