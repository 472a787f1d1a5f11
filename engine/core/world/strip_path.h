#pragma once
// The geometry of a strip body: its centre line and, for a strip with a
// thickness, the closed outline around it, both in body coordinates.
#include <vector>

#include "core/scene/model.h"
#include "core/world/polygon_pieces.h"

namespace lab {

// The strip's points, or for a spiral without points of its own, an
// Archimedean spiral from the origin out to "radius" over "turns" turns.
// Points closer than the chain welding distance are merged.
Outline strip_centre_line(const Strip& strip);

// The outline at half the thickness on each side of the centre line,
// counter-clockwise; empty for a strip without thickness.
Outline strip_outline(const Outline& centre, float thickness);

}  // namespace lab
