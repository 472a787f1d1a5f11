/*
 * Supplies the small value types for the liquid's geometry, with boxes grown point by point.
 */
#pragma once
// Points and boxes of the particle liquid, in world metres and doubles.
#include <algorithm>
#include <limits>

namespace lab::liquid {

inline constexpr double kPi = 3.14159265358979323846;

struct Vec {
  double x = 0, y = 0;
};

// Positive when b lies counter-clockwise from a.
inline double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }

struct Box {
  // An empty box is inside out, so the first add sets all four sides and until then it contains no
  // point.
  double minX = std::numeric_limits<double>::infinity(), minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity(), maxY = -std::numeric_limits<double>::infinity();

  void add(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  Box grown(double by) const { return {minX - by, minY - by, maxX + by, maxY + by}; }
  bool strictly_contains(double x, double y) const { return x > minX && x < maxX && y > minY && y < maxY; }
};

}  // namespace lab::liquid
