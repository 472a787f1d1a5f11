/*
 * Snaps a dragged body's centre to the grid, working out x and y independently from the outline's
 * extent at the proposed pose. The result is a centre position; the angle is left to the caller.
 */
#include "authoring/snapping/grid_snap.h"

#include <cmath>

#include "authoring/geometry/body_outline.h"
#include "core/scene/enum_texts.h"

namespace lab {

namespace {

double on_grid(double v, double step) { return step * std::round(v / step); }

double snap_axis(double c, double lo, double hi, double step, GridSnap mode) {
  if (!(step > 0) || !std::isfinite(step)) return c;
  double best = c, bestGap = INFINITY;
  auto consider = [&](double candidate) {
    const double gap = std::fabs(candidate - c);
    // The strict comparison lets the earlier candidate win a tie: centre, then low side, then high
    // side.
    if (std::isfinite(candidate) && gap < bestGap) best = candidate, bestGap = gap;
  };
  if (mode != GridSnap::edges) consider(on_grid(c, step));
  if (mode != GridSnap::centre) {
    // The centre shifts by what the side needs: with c 1.3, lo 0.8 and step 0.5, lo goes to 1.0
    // and c to 1.5.
    consider(c + (on_grid(lo, step) - lo));
    consider(c + (on_grid(hi, step) - hi));
  }
  return best;
}

}  // namespace

std::optional<GridSnap> grid_snap_mode(std::string_view word) { return enum_from_text<GridSnap>(word); }

std::optional<Point> grid_snap(const BodyModel& body, const Pose& pose, Point step, GridSnap mode) {
  if (!is_finite(pose.position) || !std::isfinite(pose.angle)) return std::nullopt;
  const Point c = pose.position;
  // Without an outline both sides collapse onto the centre.
  const Extent e = outline_extent(body, pose).value_or(Extent{c.x, c.x, c.y, c.y});
  return Point{snap_axis(c.x, e.lowX, e.highX, step.x, mode), snap_axis(c.y, e.lowY, e.highY, step.y, mode)};
}

}  // namespace lab
