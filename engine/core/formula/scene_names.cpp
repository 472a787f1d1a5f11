/*
 * Collects views of the body and variable names in scene order, so list indices match the scene's
 * own.
 */
#include "core/formula/scene_names.h"

namespace lab {

SceneFormulaNames::SceneFormulaNames(const SceneModel& scene) {
  bodies_.reserve(scene.bodies.size());
  for (const BodyModel& b : scene.bodies) bodies_.push_back(b.name);
  variables_.reserve(scene.variables.size());
  for (const SceneVariable& v : scene.variables) variables_.push_back(v.name);
}

}  // namespace lab
