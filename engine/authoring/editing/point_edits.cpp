// Marked points of bodies: named, drawn with their path when asked.
#include <cmath>

#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "authoring/editing/unique_names.h"
#include "core/scene/new_id.h"

namespace lab {

Refusal edit_add_point(SceneModel& scene, const AddPointEdit& e) {
  const BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  const std::optional<Point> at = point_of(e.at);
  if (!at) return refuse(edit_message::kPointForm);
  // Snapping comes before the conversion to the body's frame below; NAN selects the default
  // tolerance.
  const Point placed = point_on_body(*body, *at, e.tolerance ? double(*e.tolerance) : NAN);
  BodyPoint p;
  p.id = new_unique_id();
  // Each candidate is tested against bodies, joints, forces and points, which share one set of
  // names.
  p.name = pasted_name("P", [&](std::string_view n) { return name_in_use(scene, n); });
  p.body = body->id;
  // Stored in the body's frame, so the mark follows the body. With an unrotated body at (2, 1), a
  // point placed at (2.5, 1) is kept as (0.5, 0).
  p.local = vector2(Frame(pose_of(*body)).unapply(placed));
  scene.points.push_back(std::move(p));
  return std::nullopt;
}

Refusal edit_update_point(SceneModel& scene, const UpdatePointEdit& e) {
  BodyPoint* p = element_at(scene.points, e.index);
  if (!p) return refuse(edit_message::kNoSuchPoint);
  // Sending the present name again skips the lookup; a new one is checked with this point
  // excepted, before showPath is touched.
  if (e.name && *e.name != p->name) {
    if (name_in_use(scene, *e.name, p)) return refuse(edit_message::name_taken(*e.name));
    p->name = *e.name;
  }
  if (e.showPath) p->showPath = *e.showPath;
  return std::nullopt;
}

Refusal edit_remove_point(SceneModel& scene, int index) {
  // The check must come first: erase needs an iterator to an existing element.
  if (!element_at(scene.points, index)) return refuse(edit_message::kNoSuchPoint);
  scene.points.erase(scene.points.begin() + index);
  return std::nullopt;
}

}  // namespace lab
