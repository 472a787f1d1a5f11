/*
 * Changes one body as a single step: update_body turns the name into an index, and update_body_at
 * builds, checks and places the new body in a copy of the scene that replaces the original at the
 * end.
 */
#include "authoring/builders/update_body.h"

#include "authoring/builders/add_bodies.h"
#include "authoring/builders/body_from_plan.h"
#include "authoring/builders/builder_error.h"
#include "authoring/builders/conditions.h"
#include "authoring/builders/mass_units.h"

namespace lab {

Result<UpdatedBody> update_body(SceneModel& scene, const BodyPlan& plan) {
  Result<std::size_t> index = body_named(scene, plan.name);
  if (!index) return Error{index.error()};
  return update_body_at(scene, *index, plan);
}

Result<UpdatedBody> update_body_at(SceneModel& scene, std::size_t index, const BodyPlan& plan) {
  Result<BodyModel> changed = updated_body(plan, scene.bodies[index]);
  if (!changed) return Error{changed.error()};
  // Conditions and placement need a scene that already holds the new body; working on a copy means
  // a refusal leaves `scene` as it was.
  SceneModel work = scene;
  work.bodies[index] = std::move(*changed);
  if (std::optional<Error> e = check_body_conditions(work, index)) return *e;
  if (std::optional<Error> e = place_as_specified(work, index, plan)) return *e;

  UpdatedBody out;
  out.body = index;
  const BodyModel& b = work.bodies[index];
  // Pairs store their own friction, so without this they would keep the body's old values.
  if (plan.friction || plan.staticFriction) {
    for (std::size_t i = 0; i < work.contactPairs.size(); ++i) {
      ContactPair& pair = work.contactPairs[i];
      if (pair.bodyA != b.id && pair.bodyB != b.id) continue;
      pair.friction = b.material.friction;
      pair.staticFriction = b.material.staticFriction.value_or(b.material.friction);
      out.pairs.push_back(i);
    }
  }
  out.units = suit_mass_unit(work, 0.01, 100);
  scene = std::move(work);
  return out;
}

}  // namespace lab
