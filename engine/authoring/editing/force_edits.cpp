// Applied forces: added at a point of a moving body, changed, removed.
#include <algorithm>
#include <cmath>

#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "authoring/editing/unique_names.h"
#include "core/scene/new_id.h"

namespace lab {

namespace {

// A new force pushes 10 N along the world's x axis until the user changes it.
constexpr std::string_view kNewForceX = "10";
// The components are formula texts, so even plain numbers are kept as strings.
constexpr std::string_view kNewForceY = "0";

}  // namespace

// Each refusal comes before the push_back, so a refused request adds nothing. Without a point in
// the request the force sits at the body's position and no snapping takes place.
Refusal edit_add_force(SceneModel& scene, const AddForceEdit& e) {
  const BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  if (body->type == BodyType::staticBody) return refuse(edit_message::kForceOnMovingBody);
  Point at = point(body->transform.position);
  if (e.point) {
    const std::optional<Point> p = point_of(*e.point);
    if (!p) return refuse(edit_message::kPointForm);
    // NAN stands for "no tolerance given"; point_on_body replaces it with its default.
    at = point_on_body(*body, *p, e.tolerance ? double(*e.tolerance) : NAN);
  }
  std::string name;
  // An empty name is treated like a missing one and gets a generated name; a given name must be
  // free among bodies, joints, forces and points.
  if (e.name && !e.name->empty()) {
    if (name_in_use(scene, *e.name)) return refuse(edit_message::name_taken(*e.name));
    name = *e.name;
  } else {
    name = pasted_name("F", [&](std::string_view n) { return name_in_use(scene, n); });
  }
  scene.forces.push_back(ForceModel{new_unique_id(), std::move(name), body->id, vector2(at), std::string(kNewForceX),
                                    std::string(kNewForceY), "", false});
  return std::nullopt;
}

Refusal edit_update_force(SceneModel& scene, const UpdateForceEdit& e) {
  ForceModel* f = element_at(scene.forces, e.index);
  if (!f) return refuse(edit_message::kNoSuchForce);
  // All given formulas are checked before any is stored, so a bad torque cannot leave a new x
  // behind. The loop goes over pointers to avoid copying the strings.
  for (const std::optional<std::string>* formula : {&e.x, &e.y, &e.torque}) {
    if (*formula) {
      if (Refusal r = check_force_formula(**formula)) return r;
    }
  }
  if (e.name && *e.name != f->name) {
    // The force itself is excepted; the name is the last thing that can be refused, and what
    // follows just stores.
    if (name_in_use(scene, *e.name, f)) return refuse(edit_message::name_taken(*e.name));
    f->name = *e.name;
  }
  // The texts are stored as written, blank ones included, and a member absent from the request
  // keeps its value.
  if (e.x) f->x = *e.x;
  if (e.y) f->y = *e.y;
  if (e.torque) f->torque = *e.torque;
  if (e.turnsWithBody) f->turnsWithBody = *e.turnsWithBody;
  return std::nullopt;
}

Refusal edit_remove_force(SceneModel& scene, int index) {
  // The index must be checked first, since erasing at an iterator outside the list is undefined.
  if (!element_at(scene.forces, index)) return refuse(edit_message::kNoSuchForce);
  scene.forces.erase(scene.forces.begin() + index);
  return std::nullopt;
}

}  // namespace lab
