/*
 * Makes, recognises and clears pivot markers by their properties alone: no field says that a body
 * is a marker, so what make_pivot_marker sets has to pass the tests in is_pivot_marker.
 */
#include "authoring/connections/pivot_marker.h"

#include <algorithm>

#include "core/scene/new_id.h"
#include "core/support/translate.h"

namespace lab {

bool is_pivot_marker(const BodyModel& b) {
  return b.type == BodyType::staticBody && b.isSensor && b.shape.type == ShapeType::circle &&
         b.shape.radius <= kMaxPivotMarkerRadius && (!b.parts || b.parts->empty()) && !b.strip;
}

BodyModel make_pivot_marker(Point at) {
  const Color grey{0.3f, 0.3f, 0.3f, 1};
  BodyModel b;
  b.id = new_unique_id();
  b.name = tr("Pivot");
  b.type = BodyType::staticBody;
  b.shape.type = ShapeType::circle;
  b.shape.radius = kPivotMarkerRadius;
  b.transform.position = vector2(at);
  b.material = {1, 0.3f, 0.5f, std::nullopt};
  b.style.fillColor = b.style.strokeColor = grey;
  b.isSensor = true;
  b.fixedRotation = true;
  return b;
}

std::size_t remove_unused_pivot_markers(SceneModel& scene) {
  auto unused = [&](const BodyModel& b) {
    // A charge keeps a marker that no connection uses, because it still acts as a source of the
    // electric field.
    if (!is_pivot_marker(b) || b.charge.value_or(0) != 0) return false;
    return std::none_of(scene.joints.begin(), scene.joints.end(),
                        [&](const JointModel& j) { return j.bodyA == b.id || j.bodyB == b.id; });
  };
  const std::size_t before = scene.bodies.size();
  // Bodies behind a removed marker move down, so callers should hold identities, not indices,
  // across this call.
  scene.bodies.erase(std::remove_if(scene.bodies.begin(), scene.bodies.end(), unused), scene.bodies.end());
  return before - scene.bodies.size();
}

}  // namespace lab
