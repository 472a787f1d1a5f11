/*
 * Adds a batch of bodies to a scene, all or none: the work is done on a copy that replaces the
 * scene only at the end. Each body is built, appended, checked and then placed, so a later plan
 * may stand on a body from earlier in the batch.
 */
#include "authoring/builders/add_bodies.h"

#include <unordered_set>

#include "authoring/builders/body_from_plan.h"
#include "authoring/builders/builder_error.h"
#include "authoring/builders/conditions.h"
#include "authoring/builders/mass_units.h"
#include "authoring/builders/placement.h"
#include "core/support/limits.h"

namespace lab {

std::optional<Error> place_as_specified(SceneModel& scene, std::size_t index, const BodyPlan& plan) {
  if (!plan.on) {
    if (plan.along || plan.atX) return Error{"along and at_x place a body on another: give 'on' as well."};
    return std::nullopt;
  }
  Result<std::size_t> support = body_named(scene, *plan.on);
  if (!support) return Error{support.error()};
  // The body is already in the scene when it is placed, so its own name can be found as the
  // support.
  if (*support == index) return Error{"A body cannot stand on itself."};
  Placement where;
  if (plan.along) where.along = *plan.along;
  if (plan.atX) where.atX = *plan.atX;
  return place_on(scene, index, *support, where);
}

Result<AddedBodies> add_bodies(SceneModel& scene, const std::vector<BodyPlan>& plans) {
  if (plans.size() > limits::kMaxBodiesPerCall) return Error{"At most 1000 bodies are added at a time."};
  SceneModel work = scene;
  AddedBodies added;
  std::unordered_set<std::string> names;
  for (const BodyModel& b : work.bodies) names.insert(b.name);
  for (const BodyPlan& plan : plans) {
    if (plan.name.empty()) return Error{"A body needs a name."};
    // The set holds the scene's names and those added so far, so duplicates within the batch are
    // caught too.
    if (!names.insert(plan.name).second) return scene_builder_error(SceneBuilderError::nameTaken, plan.name);
    Result<BodyModel> body = new_body(plan, work);
    if (!body) return Error{body.error()};
    work.bodies.push_back(std::move(*body));
    const std::size_t index = work.bodies.size() - 1;
    if (std::optional<Error> e = check_body_conditions(work, index)) return *e;
    if (std::optional<Error> e = place_as_specified(work, index, plan)) return *e;
    added.bodies.push_back(index);
  }
  // Runs once, after the last body, so that the unit is chosen with the whole batch present.
  added.units = suit_mass_unit(work, 0.0001, 10000);
  scene = std::move(work);
  return added;
}

}  // namespace lab
