#pragma once
// Orbits under universal gravitation: each dynamic body's elements about
// the heaviest other body.
#include <optional>
#include <string>

#include "core/world/adapter.h"

namespace lab {

struct OrbitElements {
  double mu = 0;
  double distance = 0;
  double speed = 0;
  double eccentricity = 0;
  double semiMajorAxis = 0;
  double periapsisAngle = 0;
  double angularMomentum = 0;  // |r × v|
  double energy = 0;           // specific
  b2Vec2 focus = b2Vec2_zero;
};

// The elements of body `i` relative to the body that attracts it (at least
// ten times its mass), bound or not; none when there is no such body.
std::optional<OrbitElements> orbit_of(const Box2DAdapter& a, std::size_t i);

// The JSON array of bound orbits; "[]" when universal gravitation is off.
std::string orbits_json(const Box2DAdapter* a);

}  // namespace lab
