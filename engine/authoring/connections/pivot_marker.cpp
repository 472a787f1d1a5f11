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

namespace {

// Whether anything of the scene refers to body `id`: a connection, or a
// force, point, meter, control, contact pair, ruler, protractor, the view
// or an exercise that the user put on it.
bool referred_to(const SceneModel& s, const UniqueID& id) {
  auto any = [&](const auto& items, auto&& refers) { return std::any_of(items.begin(), items.end(), refers); };
  return any(s.joints, [&](const JointModel& j) { return j.bodyA == id || j.bodyB == id; }) ||
         any(s.forces, [&](const ForceModel& f) { return f.body == id; }) ||
         any(s.points, [&](const BodyPoint& p) { return p.body == id; }) ||
         any(s.meters, [&](const MeterModel& m) { return m.target == id; }) ||
         any(s.controls, [&](const ControlModel& c) { return c.target == id; }) ||
         any(s.contactPairs, [&](const ContactPair& p) { return p.bodyA == id || p.bodyB == id; }) ||
         any(s.rulers, [&](const RulerMeasurement& r) { return r.startBody == id || r.endBody == id; }) ||
         any(s.protractors, [&](const ProtractorMeasurement& p) {
           return p.vertexBody == id || p.aBody == id || p.bBody == id;
         }) ||
         s.viewSettings.referenceBodyID == id || (s.exercise && s.exercise->bodyID == id) ||
         (s.lesson && any(s.lesson->steps, [&](const LessonStep& step) {
            return step.question && step.question->exercise.bodyID == id;
          }));
}

}  // namespace

std::size_t remove_unused_pivot_markers(SceneModel& scene) {
  auto unused = [&](const BodyModel& b) {
    return is_pivot_marker(b) && b.charge.value_or(0) == 0 && !referred_to(scene, b.id);
  };
  const std::size_t before = scene.bodies.size();
  scene.bodies.erase(std::remove_if(scene.bodies.begin(), scene.bodies.end(), unused), scene.bodies.end());
  return before - scene.bodies.size();
}

}  // namespace lab
