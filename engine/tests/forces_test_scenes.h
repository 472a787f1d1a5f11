#pragma once
// Helpers for the force tests: a body of a chosen mass, stepping for a
// time, and reading bodies from the live world.
#include <cmath>

#include "core/forces/force_runtime.h"
#include "lab/apply_scene.h"
#include "lab/lab_clock.h"
#include "world_test_scenes.h"

namespace lab::test {

// A circle of radius r and mass m (density m / (π·r²)).
inline BodyModel ball(const std::string& id, float r, float mass, float x, float y,
                      BodyType type = BodyType::dynamicBody) {
  BodyModel b = body(id, circle(r), x, y, type);
  b.material.density = float(mass / (M_PI * r * r));
  b.material.friction = 0;
  return b;
}

// Steps whole ticks (1/120 s each) for about `seconds`.
inline void run_for(Lab& lab, double seconds) { step(lab, int(std::lround(seconds * 120))); }

inline b2Body* live(Lab& lab, std::size_t i) { return lab.adapter->bodies[i]; }

// A field region of a kind and size at the origin, with nothing set yet.
inline FieldRegion region(FieldKind kind, float width, float height) {
  FieldRegion r;
  r.id = "Region";
  r.kind = kind;
  r.width = width;
  r.height = height;
  return r;
}

}  // namespace lab::test
