#pragma once
// What light can meet: the scene's non-source elements, then the outlines of
// bodies with a light surface, all in world coordinates.
#include <vector>

#include "core/scene/optics_element.h"
#include "domains/optics/vec.h"

namespace lab {

// A body with a light surface where it stands: its start pose before a
// world exists, its live pose while one runs.
struct LightBody {
  const BodyModel* body = nullptr;
  Transform pose;
};

// The scene's bodies with a light surface at their start poses.
std::vector<LightBody> light_bodies_as_stored(const SceneModel& scene);

namespace optics {

struct Obstacle {
  OpticsKind kind = OpticsKind::screen;  // never a source
  V2 center;
  V2 axis;    // surface normal of flat elements, symmetry axis of curved mirrors and lenses
  V2 along;   // (−sin θ, cos θ)
  V2 a, b;    // ends of flat elements
  double length = 0;
  double radius = 0;
  double focalLength = 0;
  double index = 1.5;
  double dispersion = 4200;
  std::vector<V2> polygon;  // glass, world vertices
  double orientation = 1;   // glass: +1 counter-clockwise, −1 clockwise
  int element = -1;         // index in the scene's optics list; −1 for a body's
  bool silent = false;      // a screen from an opaque body: stops light, records nothing
};

std::vector<Obstacle> build_obstacles(const std::vector<OpticalElement>& elements,
                                      const std::vector<LightBody>& bodies);

}  // namespace optics
}  // namespace lab
