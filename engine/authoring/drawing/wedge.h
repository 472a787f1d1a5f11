#pragma once
// Slopes: right-angled wedges standing on a level base. Drawn with the
// slope tool, built from a drag, and reshaped by dragging a corner.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"

namespace lab {

inline constexpr double kMinSlopeDegrees = 5;
inline constexpr double kMaxSlopeDegrees = 80;
inline constexpr double kMinSlopeBase = 0.05;  // metres

struct Wedge {
  Point foot;    // the low end of the sloping side
  Point corner;  // the right angle, level with the foot and under the top
  Point top;
};

// The wedge whose sloping side runs from `foot` up at `incline` radians for
// `slopeLength`, rising to the right or to the left.
Wedge wedge_from_foot(Point foot, double incline, double slopeLength, bool risesLeft);

// Its corners counter-clockwise.
std::array<Point, 3> wedge_outline(const Wedge& wedge);

// Which vertex of a three-cornered polygon is which, when it is a slope: a
// level base in body coordinates with the right angle under the top.
struct SlopeCorners {
  std::size_t foot, corner, top;
};
std::optional<SlopeCorners> slope_corners(const Shape& shape);

// The slope's vertices (body coordinates, in the body's order) after its
// vertex `index` is dragged to `pointer` (world coordinates). The top sets
// the angle over the same base, snapped as the slope tool snaps and kept
// within 5°..80°; a base corner slides along the base, which stays at
// least 0.05 m long, and the top stays over the right angle. None when the
// body is not a slope, the index is not one of its corners or the pointer
// is not finite or lies past the coordinate cap.
std::optional<std::vector<Vector2>> dragged_wedge_corners(const BodyModel& body, int index, Point pointer);

}  // namespace lab
