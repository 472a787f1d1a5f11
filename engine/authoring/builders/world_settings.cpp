/*
 * Builds new scenes and changes world settings from plans whose absent fields mean "leave as it
 * is". Both entry points put gravity through check_gravity. set_world makes its checks before its
 * first write, so a refused plan changes nothing.
 */
#include "authoring/builders/world_settings.h"

#include <algorithm>
#include <cmath>

#include "authoring/builders/conditions.h"
#include "core/scene/document.h"
#include "core/support/limits.h"

namespace lab {
namespace {

std::optional<Error> check_gravity(const char* field, const std::optional<float>& value) {
  // NaN fails the comparison and is refused along with infinity. The message spells out the cap as
  // text, so it must change together with kMaxSceneGravity.
  if (!value || std::fabs(*value) <= limits::kMaxSceneGravity) return std::nullopt;
  return Error{std::string(field) + " must lie between -1e12 and 1e12 m/s²."};
}

}  // namespace

Result<SceneModel> new_scene_from(const NewScenePlan& plan) {
  if (std::optional<Error> e = check_gravity("gravity", plan.gravity)) return *e;
  SceneModel scene = new_scene();
  if (plan.title) scene.metadata.title = *plan.title;
  if (plan.gravity) scene.worldSettings.gravity = {0, -std::fabs(*plan.gravity)};
  // Only true has an effect; false leaves whatever new_scene chose.
  if (plan.school.value_or(false)) scene.worldSettings.schoolPhysics = true;
  return scene;
}

std::optional<Error> set_world(SceneModel& scene, const WorldPlan& plan) {
  for (const auto& [field, value] : {std::pair{"gravity", plan.gravity}, {"gravity_x", plan.gravityX},
                                     {"gravity_y", plan.gravityY}}) {
    if (std::optional<Error> e = check_gravity(field, value)) return e;
  }
  for (const std::optional<float>& damping : {plan.linearDamping, plan.angularDamping}) {
    if (damping && !std::isfinite(*damping)) return Error{"Damping must be a finite number."};
  }
  if (plan.maxDuration && !std::isfinite(*plan.maxDuration)) return Error{"max_duration must be a finite number."};
  // An empty text is a request to clear the condition, so it is not checked as one.
  if (plan.stopWhen && !plan.stopWhen->empty()) {
    if (std::optional<Error> e = check_condition(scene, *plan.stopWhen, "stopWhen")) return e;
  }
  WorldSettings& w = scene.worldSettings;
  if (plan.gravity) w.gravity = {0, -std::fabs(*plan.gravity)};
  // Components keep their sign, unlike `gravity`: a gravity of 5 gives y = −5, while a gravityY of
  // 5 points up. Given together, gravity 9.81 and gravityX 2 make (2, −9.81).
  if (plan.gravityX) w.gravity.x = *plan.gravityX;
  if (plan.gravityY) w.gravity.y = *plan.gravityY;
  if (plan.linearDamping) w.linearDamping = std::max(0.0f, *plan.linearDamping);
  if (plan.angularDamping) w.angularDamping = std::max(0.0f, *plan.angularDamping);
  if (plan.maxDuration) {
    if (*plan.maxDuration > 0) w.maxDuration = *plan.maxDuration;
    else w.maxDuration.reset();
  }
  if (plan.stopWhen) {
    if (plan.stopWhen->empty()) w.stopCondition.reset();
    else w.stopCondition = *plan.stopWhen;
  }
  if (plan.universalGravitation) w.universalGravitation = *plan.universalGravitation;
  if (plan.conserveEnergy) w.conserveEnergy = *plan.conserveEnergy;
  if (plan.accurate) w.accurateIntegration = *plan.accurate;
  if (plan.schoolPhysics) w.schoolPhysics = *plan.schoolPhysics;
  return std::nullopt;
}

bool changes_only_the_end(const WorldPlan& s) {
  // Presence counts, not difference: a gravity equal to the current one still makes this false. A
  // new WorldPlan field that affects motion has to be added here.
  const bool others = s.gravity || s.gravityX || s.gravityY || s.universalGravitation || s.conserveEnergy ||
                      s.accurate || s.linearDamping || s.angularDamping || s.schoolPhysics;
  return !others && (s.stopWhen || s.maxDuration);
}

}  // namespace lab
