/*
 * Moves a scene's mass unit to a power of ten near its moving masses, but only once one of them
 * falls outside the accepted range.
 */
#include "authoring/builders/mass_units.h"

#include <cmath>

#include "authoring/builders/body_from_plan.h"

namespace lab {

std::optional<UnitScale> suit_mass_unit(SceneModel& scene, double low, double high) {
  UnitScale scale = scene.worldSettings.unitScale.value_or(UnitScale{});
  double logSum = 0;
  int count = 0;
  bool outside = false;
  for (const BodyModel& b : scene.bodies) {
    if (b.type == BodyType::staticBody) continue;
    const double m = body_mass(b);
    if (!(m > 0) || !std::isfinite(m)) continue;
    const double inUnit = m / scale.mass;
    if (inUnit < low || inUnit > high) outside = true;
    logSum += std::log10(m);
    ++count;
  }
  if (!outside) return std::nullopt;
  // Averaging logarithms keeps one heavy body from swamping the light ones: 0.001 and 1000000
  // average to 1.5 in log10, which rounds to 2, so the unit is 100. A body that sets outside is
  // also counted, so count is at least 1 here.
  const double mass = std::pow(10.0, std::round(logSum / count));
  if (mass == scale.mass) return std::nullopt;
  scale.mass = mass;
  if (scale.length == 1 && scale.time == 1 && scale.mass == 1) {
    scene.worldSettings.unitScale.reset();
  } else {
    scene.worldSettings.unitScale = scale;
  }
  return scale;
}

}  // namespace lab
