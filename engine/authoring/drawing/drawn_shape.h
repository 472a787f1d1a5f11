#pragma once
// The shape each drawing tool makes of a drag: the outline the page shows
// while the user drags, and the sizes a builder makes the body from.
#include <optional>
#include <string>
#include <vector>

#include "authoring/drawing/drawing_options.h"
#include "authoring/drawing/wedge.h"
#include "authoring/geometry/pose.h"

namespace lab {

// By the page's tool index.
enum class DrawingTool { circle = 0, box = 1, slope = 2, plank = 3, regularPolygon = 4, capsule = 5, spiral = 6 };

std::optional<DrawingTool> drawing_tool(int index);

// Smallest sizes, in metres, so that a short drag still makes a body.
inline constexpr double kMinCircleRadius = 0.05;
inline constexpr double kMinBoxSide = 0.1;
inline constexpr double kMinSlopeLength = 0.3;
inline constexpr double kMinPlankLength = 0.3;
inline constexpr double kPlankThickness = 0.4;
inline constexpr double kMinPolygonRadius = 0.1;
inline constexpr double kMinCapsuleLength = 0.6;
inline constexpr double kMaxCapsuleThickness = 0.4;
inline constexpr double kMinSpiralRadius = 0.4;
inline constexpr double kSpiralThickness = 0.1;

struct DrawnShape {
  DrawingTool tool = DrawingTool::circle;
  // Where the body's origin goes: the start for a circle, polygon and
  // spiral; the centre of a box; the middle of a plank or capsule; the
  // centroid of a slope's corners.
  Point centre;
  // Radians. Plank: its snapped angle; slope: its incline (5°..80°);
  // capsule and polygon: the direction of the drag in whole degrees (the
  // capsule's axis, the polygon's first corner).
  double angle = 0;
  double radius = 0;             // circle; polygon (to its corners); spiral
  double length = 0;             // slope (its sloping side), plank, capsule
  double width = 0, height = 0;  // box
  double thickness = 0;          // plank, capsule, spiral
  int sides = 0;                 // regular polygon
  double turns = 0;              // spiral, counter-clockwise from +x
  std::optional<Wedge> wedge;    // slope
  // World coordinates, counter-clockwise; empty for a circle. At most the
  // document's vertex cap of corners.
  std::vector<Point> outline;
  // The centre line of the capsule's and the spiral's strip, world.
  std::vector<Point> centreLine;
};

// The shape a drag from `from` to `to` makes with the tool. None when a
// coordinate is not finite or the shape would reach past the coordinate cap.
std::optional<DrawnShape> drawn_shape(DrawingTool tool, Point from, Point to, const DrawingOptions& options);

// The preview: "points" (the outline, for every tool but the circle),
// "circle" ([x, y, r]), "angle" (slope, plank), "length" (slope, plank,
// capsule) and "size" ([w, h], box).
std::string drawn_shape_json(const DrawnShape& shape);

}  // namespace lab
