/*
 * Snaps a velocity's size and direction separately and joins them into a vector; candidate
 * directions are compared in degrees, and the nearest one within reach wins.
 */
#include "authoring/drawing/velocity_snap.h"

#include <algorithm>
#include <cmath>

#include "authoring/drawing/angle_snap.h"

namespace lab {

namespace {

constexpr double kReach = 3;  // degrees

double snap_direction(double degrees) {
  std::optional<double> best;
  double bestGap = 0;
  auto consider = [&](double candidate) {
    const double gap = std::fabs(degrees - candidate);
    if (gap <= kReach && (!best || gap < bestGap)) best = candidate, bestGap = gap;
  };
  for (int k = -12; k <= 12; ++k) consider(15.0 * k);
  for (double a : kTextbookAngles) {
    for (double candidate : {a, -a, 180 - a, a - 180}) consider(candidate);
  }
  // 39 degrees goes to 37, but 41 lies 4 from both 37 and 45, so it is only rounded.
  return best ? *best : std::round(degrees);
}

}  // namespace

std::optional<Point> snapped_velocity(double speed, double angle) {
  if (!std::isfinite(speed) || !std::isfinite(angle)) return std::nullopt;
  // Doubling before rounding gives half steps: 3.3 becomes 6.6, then 7, then 3.5.
  const double v = std::round(std::max(0.0, speed) * 2) / 2;
  // Into [−180°, 180°] so that the candidates at ±180° meet both sides.
  const double snapped = radians(snap_direction(std::remainder(degrees(angle), 360.0)));
  return Point{v * std::cos(snapped), v * std::sin(snapped)};
}

}  // namespace lab
