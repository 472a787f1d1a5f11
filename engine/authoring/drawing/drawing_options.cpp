/*
 * Brings both drawing options into range as they are stored; NaN is tested first because
 * std::clamp would return it unchanged.
 */
#include "authoring/drawing/drawing_options.h"

#include <algorithm>
#include <cmath>

namespace lab {

void set_shape_options(DrawingOptions& options, int sides, double turns) {
  options.sides = std::clamp(sides, kMinPolygonSides, kMaxPolygonSides);
  if (!std::isnan(turns)) options.turns = std::clamp(turns, kMinSpiralTurns, kMaxDrawnSpiralTurns);
}

}  // namespace lab
