#include "authoring/builders/add_bodies.h"

#include <unordered_set>

#include "authoring/builders/body_from_spec.h"
#include "authoring/builders/builder_error.h"
#include "authoring/builders/conditions.h"
#include "authoring/builders/mass_units.h"
#include "authoring/builders/placement.h"
#include "core/support/limits.h"

namespace lab {

std::optional<Error> place_as_specified(SceneModel& scene, std::size_t index, const BodySpec& spec) {
  if (!spec.on) {
    if (spec.along || spec.atX) return Error{"along and at_x place a body on another: give 'on' as well."};
    return std::nullopt;
  }
  Result<std::size_t> support = body_named(scene, *spec.on);
  if (!support) return Error{support.error()};
  if (*support == index) return Error{"A body cannot stand on itself."};
  Placement where;
  if (spec.along) where.along = *spec.along;
  if (spec.atX) where.atX = *spec.atX;
  return place_on(scene, index, *support, where);
}

Result<AddedBodies> add_bodies(SceneModel& scene, const std::vector<BodySpec>& specs) {
  if (specs.size() > limits::kMaxBodiesPerCall) return Error{"At most 1000 bodies are added at a time."};
  SceneModel work = scene;
  AddedBodies added;
  std::unordered_set<std::string> names;
  for (const BodyModel& b : work.bodies) names.insert(b.name);
  for (const BodySpec& spec : specs) {
    if (spec.name.empty()) return Error{"A body needs a name."};
    if (!names.insert(spec.name).second) return scene_builder_error(SceneBuilderError::nameTaken, spec.name);
    Result<BodyModel> body = new_body(spec, work);
    if (!body) return Error{body.error()};
    work.bodies.push_back(std::move(*body));
    const std::size_t index = work.bodies.size() - 1;
    if (std::optional<Error> e = check_body_conditions(work, index)) return *e;
    if (std::optional<Error> e = place_as_specified(work, index, spec)) return *e;
    added.bodies.push_back(index);
  }
  added.units = suit_mass_unit(work, 0.0001, 10000);
  scene = std::move(work);
  return added;
}

}  // namespace lab
