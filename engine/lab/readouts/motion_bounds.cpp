/*
 * Grows one box around the dynamic bodies, padding each position by a half-size taken from the
 * body's shape. start_bounds seeds the box and the half-sizes; then either the recorded traces or,
 * without a recorded run, the ticks of a freshly built world add their positions. Both ways end in
 * bounds_json, so the caller gets the same form from either.
 */
#include "lab/readouts/motion_bounds.h"

#include <algorithm>
#include <cmath>

#include "core/json/number_format.h"
#include "core/support/limits.h"
#include "core/world/build_world.h"
#include "core/world/stepping.h"

namespace lab {

namespace {

struct Bounds {
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;

  void add(double x, double y, double h) {
    // A NaN taken as the first point would stay in the box, because later min and max comparisons
    // with it are false.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // The first point replaces the zeros, so the origin is not drawn into the box.
    if (!any) {
      minX = x - h, minY = y - h, maxX = x + h, maxY = y + h;
      any = true;
      return;
    }
    minX = std::min(minX, x - h);
    minY = std::min(minY, y - h);
    maxX = std::max(maxX, x + h);
    maxY = std::max(maxY, y + h);
  }
};

// Half the larger side of the shape's bounding box.
double half_size(const Shape& s) {
  switch (s.type) {
    case ShapeType::circle: return std::fabs(double(s.radius));
    case ShapeType::rectangle: return std::max(std::fabs(double(s.width)), std::fabs(double(s.height))) / 2;
    case ShapeType::polygon: {
      if (s.vertices.empty()) return 0;
      auto [minX, maxX] = std::minmax_element(s.vertices.begin(), s.vertices.end(),
                                              [](Vector2 a, Vector2 b) { return a.x < b.x; });
      auto [minY, maxY] = std::minmax_element(s.vertices.begin(), s.vertices.end(),
                                              [](Vector2 a, Vector2 b) { return a.y < b.y; });
      return std::max(double(maxX->x) - minX->x, double(maxY->y) - minY->y) / 2;
    }
  }
  return 0;
}

std::string bounds_json(const Bounds& b) {
  if (!b.any) return "[]";
  std::string out = "[";
  const double values[4] = {b.minX, b.minY, b.maxX, b.maxY};
  for (int i = 0; i < 4; ++i) {
    if (i) out.push_back(',');
    append_f32(out, static_cast<float>(values[i]));
  }
  out.push_back(']');
  return out;
}

// Starting positions of the dynamic bodies, and their half-sizes by index.
Bounds start_bounds(const SceneModel& scene, std::vector<double>& halves) {
  Bounds b;
  // -1 marks a body that is not dynamic; the loops that add positions skip negative entries.
  halves.assign(scene.bodies.size(), -1);
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    const BodyModel& m = scene.bodies[i];
    if (m.type != BodyType::dynamicBody) continue;
    halves[i] = half_size(m.shape);
    b.add(m.transform.position.x, m.transform.position.y, halves[i]);
  }
  return b;
}

}  // namespace

int motion_bound_ticks(double duration) {
  const double ticks = std::round(120.0 * duration);
  // The negated comparison also catches NaN. A duration of 0.5 gives 60 ticks.
  if (!(ticks > 0)) return 0;
  // The limit is compared as a double before the cast, since a huge or infinite value does not fit
  // an int.
  return ticks >= double(limits::kMaxOffscreenTicks) ? limits::kMaxOffscreenTicks : static_cast<int>(ticks);
}

std::string motion_bounds_json(const Lab& lab, double duration) {
  const bool recorded = lab.snapshot && lab.snapshot->physicsTime > 0 && lab.recording.recordedFrames > 0;
  if (recorded && lab.adapter) {
    std::vector<double> halves;
    Bounds b = start_bounds(lab.adapter->currentScene, halves);
    // Bounded by both sizes, as a body may have no trace.
    for (std::size_t i = 0; i < halves.size() && i < lab.recording.bodyTraces.size(); ++i) {
      if (halves[i] < 0) continue;
      for (const BodyTraceSample& s : lab.recording.bodyTraces[i].samples()) b.add(s.position.x, s.position.y, halves[i]);
    }
    return bounds_json(b);
  }
  // A run of a copy of the scene, apart from the page's world.
  BuiltWorld built = build_world(lab.scene);
  Box2DAdapter& a = *built.adapter;
  std::vector<double> halves;
  Bounds b = start_bounds(a.currentScene, halves);
  if (!b.any || !a.world) return bounds_json(b);
  const int ticks = motion_bound_ticks(duration);
  // A run error ends the loop early, and the box reached so far is still returned.
  for (int t = 0; t < ticks && !a.runError; ++t) {
    run_tick(a, 1);
    for (std::size_t i = 0; i < halves.size() && i < a.bodies.size(); ++i) {
      if (halves[i] < 0 || !a.bodies[i]) continue;
      const b2Vec2 p = a.bodies[i]->GetPosition();
      b.add(p.x, p.y, halves[i]);
    }
  }
  return bounds_json(b);
}

}  // namespace lab
