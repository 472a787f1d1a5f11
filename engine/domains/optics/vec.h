#pragma once
// Double-precision plane vectors for the tracer; document points are 32-bit.
#include <cmath>

#include "core/scene/model.h"

namespace lab::optics {

struct V2 {
  double x = 0;
  double y = 0;
};

inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator-(V2 a) { return {-a.x, -a.y}; }
inline V2 operator*(double s, V2 a) { return {s * a.x, s * a.y}; }
inline double dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline double cross(V2 a, V2 b) { return a.x * b.y - a.y * b.x; }
inline double norm(V2 a) { return std::hypot(a.x, a.y); }
inline V2 normalise(V2 a) {
  double n = norm(a);
  return n > 0 ? V2{a.x / n, a.y / n} : a;
}
inline V2 from_angle(double angle) { return {std::cos(angle), std::sin(angle)}; }
// (−sin θ, cos θ): the direction along a flat element whose axis is at θ.
inline V2 across(double angle) { return {-std::sin(angle), std::cos(angle)}; }
inline V2 rotate(V2 p, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}
inline V2 to_v2(const Vector2& v) { return {v.x, v.y}; }

}  // namespace lab::optics
