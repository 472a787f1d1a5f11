#include "authoring/builders/world_settings.h"

#include <algorithm>
#include <cmath>

#include "authoring/builders/conditions.h"
#include "core/scene/document.h"
#include "core/support/limits.h"

namespace lab {
namespace {

std::optional<Error> check_gravity(const char* field, const std::optional<float>& value) {
  if (!value || std::fabs(*value) <= limits::kMaxSceneGravity) return std::nullopt;
  return Error{std::string(field) + " must lie between -1e12 and 1e12 m/s²."};
}

}  // namespace

Result<SceneModel> new_scene_from(const NewSceneSpec& spec) {
  if (std::optional<Error> e = check_gravity("gravity", spec.gravity)) return *e;
  SceneModel scene = new_scene();
  if (spec.title) scene.metadata.title = *spec.title;
  if (spec.gravity) scene.worldSettings.gravity = {0, -std::fabs(*spec.gravity)};
  if (spec.school.value_or(false)) scene.worldSettings.schoolPhysics = true;
  return scene;
}

std::optional<Error> set_world(SceneModel& scene, const WorldSpec& spec) {
  for (const auto& [field, value] : {std::pair{"gravity", spec.gravity}, {"gravity_x", spec.gravityX},
                                     {"gravity_y", spec.gravityY}}) {
    if (std::optional<Error> e = check_gravity(field, value)) return e;
  }
  for (const std::optional<float>& damping : {spec.linearDamping, spec.angularDamping}) {
    if (damping && !std::isfinite(*damping)) return Error{"Damping must be a finite number."};
  }
  if (spec.maxDuration && !std::isfinite(*spec.maxDuration)) return Error{"max_duration must be a finite number."};
  if (spec.stopWhen && !spec.stopWhen->empty()) {
    if (std::optional<Error> e = check_condition(scene, *spec.stopWhen, "stopWhen")) return e;
  }
  WorldSettings& w = scene.worldSettings;
  if (spec.gravity) w.gravity = {0, -std::fabs(*spec.gravity)};
  if (spec.gravityX) w.gravity.x = *spec.gravityX;
  if (spec.gravityY) w.gravity.y = *spec.gravityY;
  if (spec.linearDamping) w.linearDamping = std::max(0.0f, *spec.linearDamping);
  if (spec.angularDamping) w.angularDamping = std::max(0.0f, *spec.angularDamping);
  if (spec.maxDuration) {
    if (*spec.maxDuration > 0) w.maxDuration = *spec.maxDuration;
    else w.maxDuration.reset();
  }
  if (spec.stopWhen) {
    if (spec.stopWhen->empty()) w.stopCondition.reset();
    else w.stopCondition = *spec.stopWhen;
  }
  if (spec.universalGravitation) w.universalGravitation = *spec.universalGravitation;
  if (spec.conserveEnergy) w.conserveEnergy = *spec.conserveEnergy;
  if (spec.accurate) w.accurateIntegration = *spec.accurate;
  if (spec.schoolPhysics) w.schoolPhysics = *spec.schoolPhysics;
  return std::nullopt;
}

bool changes_only_the_end(const WorldSpec& s) {
  const bool others = s.gravity || s.gravityX || s.gravityY || s.universalGravitation || s.conserveEnergy ||
                      s.accurate || s.linearDamping || s.angularDamping || s.schoolPhysics;
  return !others && (s.stopWhen || s.maxDuration);
}

}  // namespace lab
