#pragma once
// The shape words of a body specification and their synonyms.
#include <optional>
#include <string_view>

namespace lab {

enum class BodyShapeKind { circle, box, ground, slope, regularPolygon, capsule, track, spiral };

struct ShapeWord {
  BodyShapeKind kind = BodyShapeKind::circle;
  std::optional<int> sides;  // "triangle", "pentagon", "hexagon"
};

// circle (ball, sphere, disc), box (block, rectangle, cart), ground (floor,
// table), slope (incline, wedge, ramp), regular_polygon (polygon, hexagon,
// triangle, pentagon), capsule (pill), track (polyline, path, rail),
// spiral; compared as normalised kind words. None for another word.
std::optional<ShapeWord> shape_word(std::string_view word);

}  // namespace lab
