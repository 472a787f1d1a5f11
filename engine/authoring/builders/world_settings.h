#pragma once
// The world settings of a scene, and a new empty scene.
#include <optional>
#include <string>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct NewScenePlan {
  std::optional<std::string> title;
  std::optional<float> gravity;  // m/s², pointing down whatever its sign
  std::optional<bool> school;
};

// The scene of lab_new_scene with the title (or "New Scene"), gravity
// (0, −|g|) when given, and school physics on when `school` is true.
// Refuses a gravity past the cap.
Result<SceneModel> new_scene_from(const NewScenePlan& plan);

struct WorldPlan {
  std::optional<float> gravity, gravityX, gravityY;
  std::optional<bool> universalGravitation;
  std::optional<std::string> stopWhen;
  std::optional<bool> conserveEnergy, accurate;
  std::optional<float> linearDamping, angularDamping;
  std::optional<double> maxDuration;
  std::optional<bool> schoolPhysics;
};

// Applies, in this order: gravity (`gravity` sets (0, −|g|), then
// `gravityX` and `gravityY` replace a component), the world damping (held
// at 0 or more), `maxDuration` (kept when above 0, else cleared),
// `stopWhen` (an empty text clears it; "stop_when cannot be read:
// <message>"), the switches. Refuses gravity past the cap.
std::optional<Error> set_world(SceneModel& scene, const WorldPlan& plan);

// Whether the call changes only when the run ends (stopWhen, maxDuration),
// which a running scene takes without starting again.
bool changes_only_the_end(const WorldPlan& plan);

}  // namespace lab
