/*
 * Erases bodies or joints by index and then sweeps the scene for references to ids that no longer
 * exist. Both removal functions end in the same sweep, which first settles the joints, then
 * collects the ids that remain, and filters or detaches everything else against them. Elements
 * that cannot do without their target are erased, while optional references are just cleared.
 */
#include "authoring/editing/removal.h"

#include <algorithm>
#include <unordered_set>

#include "authoring/connections/pivot_marker.h"

namespace lab {

namespace {

using IdSet = std::unordered_set<std::string_view>;

// Keeps the order of the survivors and reports whether anything went, which drop_broken_joints
// uses to decide on another pass.
template <typename T, typename Gone>
bool erase_where(std::vector<T>& items, Gone&& gone) {
  const std::size_t before = items.size();
  items.erase(std::remove_if(items.begin(), items.end(), gone), items.end());
  return items.size() != before;
}

template <typename T>
void erase_at(std::vector<T>& items, std::vector<std::size_t> indices) {
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  // Goes from the highest index down, so an erase does not shift those still to come: {3, 1, 3}
  // becomes {1, 3}, and 3 is erased before 1.
  for (std::size_t k = indices.size(); k-- > 0;) {
    if (indices[k] < items.size()) items.erase(items.begin() + std::ptrdiff_t(indices[k]));
  }
}

template <typename T>
IdSet ids_of(const std::vector<T>& items) {
  // The set holds views into the items' ids, so the list must not change while the set is in use.
  IdSet ids;
  for (const T& item : items) ids.insert(item.id);
  return ids;
}

// An empty reference is not missing; it points at nothing.
bool missing(const IdSet& ids, const std::optional<UniqueID>& id) { return id && !ids.count(*id); }

void detach(const IdSet& ids, std::optional<UniqueID>& id) {
  if (missing(ids, id)) id.reset();
}

// Connections without both bodies, then gears without both coupled joints.
void drop_broken_joints(SceneModel& scene) {
  const IdSet bodies = ids_of(scene.bodies);
  erase_where(scene.joints, [&](const JointModel& j) { return !bodies.count(j.bodyA) || !bodies.count(j.bodyB); });
  // Copies of the identities: erasing moves the joints the set would view.
  bool changed = true;
  // Repeats because a gear that goes may itself be coupled to another gear. If G2 couples G1 and
  // G1 lost a joint, the first pass drops G1, the second G2, and the third finds nothing and ends
  // the loop.
  while (changed) {
    std::unordered_set<std::string> joints;
    for (const JointModel& j : scene.joints) joints.insert(j.id);
    auto lost = [&](const std::optional<UniqueID>& id) { return id && !joints.count(*id); };
    changed = erase_where(scene.joints, [&](const JointModel& j) {
      return j.type == JointType::gear && (lost(j.gearJointA) || lost(j.gearJointB));
    });
  }
}

}  // namespace

void remove_bodies(SceneModel& scene, std::vector<std::size_t> indices) {
  erase_at(scene.bodies, std::move(indices));
  drop_dangling_references(scene);
}

void remove_joints(SceneModel& scene, std::vector<std::size_t> indices) {
  erase_at(scene.joints, std::move(indices));
  drop_dangling_references(scene);
}

void drop_dangling_references(SceneModel& scene) {
  drop_broken_joints(scene);
  remove_unused_pivot_markers(scene);
  // Built after the two calls above, since ids collected earlier could name elements they have
  // removed.
  const IdSet bodies = ids_of(scene.bodies);
  const IdSet joints = ids_of(scene.joints);
  const IdSet variables = ids_of(scene.variables);
  auto known = [&](const std::optional<UniqueID>& id) {
    // No target counts as known, so a control that belongs to no element stays.
    return !id || bodies.count(*id) || joints.count(*id) || variables.count(*id);
  };
  erase_where(scene.forces, [&](const ForceModel& f) { return !bodies.count(f.body); });
  erase_where(scene.points, [&](const BodyPoint& p) { return !bodies.count(p.body); });
  erase_where(scene.meters, [&](const MeterModel& m) { return !known(m.target); });
  erase_where(scene.controls, [&](const ControlModel& c) { return !known(c.target); });
  erase_where(scene.contactPairs,
              [&](const ContactPair& p) { return !bodies.count(p.bodyA) || !bodies.count(p.bodyB); });
  detach(bodies, scene.viewSettings.referenceBodyID);
  if (scene.exercise) detach(bodies, scene.exercise->bodyID);
  if (scene.lesson) {
    for (LessonStep& step : scene.lesson->steps) {
      // Other kinds of question are skipped; their exercise is left as it is.
      if (step.question && step.question->kind == LessonQuestion::Kind::measured)
        detach(bodies, step.question->exercise.bodyID);
    }
  }
  // Rulers and protractors outlive the body: the end that was fixed to it loses its reference and
  // the measurement stays in the scene.
  for (RulerMeasurement& r : scene.rulers) {
    detach(bodies, r.startBody);
    detach(bodies, r.endBody);
  }
  for (ProtractorMeasurement& p : scene.protractors) {
    detach(bodies, p.vertexBody);
    detach(bodies, p.aBody);
    detach(bodies, p.bBody);
  }
}

}  // namespace lab
