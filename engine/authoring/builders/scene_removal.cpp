/*
 * Deletes bodies and joints from a scene together with the records that hold their ids. Both ways
 * in first widen the joint list with add_coupling_gears, then pass it to drop_joints, and end by
 * clearing pivot markers. The order matters: gears are found by walking scene.joints, so the list
 * must be complete before a joint is erased, and a marker loses its last use only once its joints
 * are gone.
 */
#include "authoring/builders/scene_removal.h"

#include <algorithm>
#include <cmath>

#include "authoring/builders/builder_error.h"
#include "authoring/connections/pivot_marker.h"

namespace lab {
namespace {

template <typename T, typename Pred>
void erase_where(std::vector<T>& items, Pred pred) {
  items.erase(std::remove_if(items.begin(), items.end(), pred), items.end());
}

bool listed(const std::vector<UniqueID>& ids, const UniqueID& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
bool listed(const std::vector<UniqueID>& ids, const std::optional<UniqueID>& id) { return id && listed(ids, *id); }

// A point stored in the body's frame, put back in world coordinates.
void loosen(Vector2& stored, std::optional<UniqueID>& body, const BodyModel& gone) {
  // Points fixed to another body, or already loose, are left as they are.
  if (!body || *body != gone.id) return;
  const double c = std::cos(gone.transform.angle), s = std::sin(gone.transform.angle);
  const Vector2 p = stored;
  // Rotate, then translate: with the body at (2, 1) turned by 90°, a stored (1, 0) becomes (2, 2).
  stored = {float(gone.transform.position.x + c * p.x - s * p.y), float(gone.transform.position.y + s * p.x + c * p.y)};
  body.reset();
}

// The gears coupling any of `ids` go with them, and so on.
void add_coupling_gears(const SceneModel& scene, std::vector<UniqueID>& ids) {
  // Passes repeat until one adds nothing, because a gear may stand in the list before the gear it
  // couples. Skipping ids already listed prevents duplicates and lets the loop end.
  for (bool grew = true; grew;) {
    grew = false;
    for (const JointModel& j : scene.joints) {
      if (listed(ids, j.id)) continue;
      if (listed(ids, j.gearJointA) || listed(ids, j.gearJointB)) {
        ids.push_back(j.id);
        grew = true;
      }
    }
  }
}

void drop_joints(SceneModel& scene, const std::vector<UniqueID>& ids) {
  erase_where(scene.joints, [&](const JointModel& j) { return listed(ids, j.id); });
  erase_where(scene.meters, [&](const MeterModel& m) { return listed(ids, m.target); });
  erase_where(scene.controls, [&](const ControlModel& c) { return listed(ids, c.target); });
}

}  // namespace

void remove_joints(SceneModel& scene, std::vector<UniqueID> ids) {
  add_coupling_gears(scene, ids);
  drop_joints(scene, ids);
  remove_unused_pivot_markers(scene);
}

void remove_body_at(SceneModel& scene, std::size_t index) {
  // A copy, not a reference: the id and the transform are still needed after the erase below.
  const BodyModel gone = scene.bodies[index];
  const UniqueID& id = gone.id;
  std::vector<UniqueID> joints;
  for (const JointModel& j : scene.joints) {
    if (j.bodyA == id || j.bodyB == id) joints.push_back(j.id);
  }
  add_coupling_gears(scene, joints);
  drop_joints(scene, joints);
  scene.bodies.erase(scene.bodies.begin() + std::ptrdiff_t(index));
  erase_where(scene.forces, [&](const ForceModel& f) { return f.body == id; });
  erase_where(scene.points, [&](const BodyPoint& p) { return p.body == id; });
  erase_where(scene.contactPairs, [&](const ContactPair& p) { return p.bodyA == id || p.bodyB == id; });
  // drop_joints took those reading the joints; these two lines take those reading the body itself.
  erase_where(scene.meters, [&](const MeterModel& m) { return m.target == id; });
  erase_where(scene.controls, [&](const ControlModel& c) { return c.target == id; });
  for (RulerMeasurement& r : scene.rulers) {
    loosen(r.startPoint, r.startBody, gone);
    loosen(r.endPoint, r.endBody, gone);
  }
  for (ProtractorMeasurement& p : scene.protractors) {
    loosen(p.vertex, p.vertexBody, gone);
    loosen(p.pointA, p.aBody, gone);
    loosen(p.pointB, p.bBody, gone);
  }
  if (scene.viewSettings.referenceBodyID == id) scene.viewSettings.referenceBodyID.reset();
  if (scene.exercise && scene.exercise->bodyID == id) scene.exercise->bodyID.reset();
  if (scene.lesson) {
    for (LessonStep& step : scene.lesson->steps) {
      if (step.question && step.question->exercise.bodyID == id) step.question->exercise.bodyID.reset();
    }
  }
  remove_unused_pivot_markers(scene);
}

std::optional<Error> remove_body(SceneModel& scene, std::string_view name) {
  Result<std::size_t> index = body_named(scene, name);
  if (!index) return Error{index.error()};
  remove_body_at(scene, *index);
  return std::nullopt;
}

}  // namespace lab
