/*
 * Words the refusals that quote a name, and looks bodies up by name, giving the unknownBody
 * refusal when there is no match.
 */
#include "authoring/builders/builder_error.h"

#include <string>

namespace lab {

Error scene_builder_error(SceneBuilderError error, std::string_view text) {
  const std::string s(text);
  switch (error) {
    case SceneBuilderError::unknownShape: return Error{"Unknown shape '" + s + "': use circle, box, ground or slope."};
    case SceneBuilderError::unknownConnection:
      return Error{"Unknown connection '" + s + "': use spring, rope, rod, pin, damper or pulley."};
    case SceneBuilderError::unknownBody: return Error{"There is no body named '" + s + "'."};
    case SceneBuilderError::nameTaken: return Error{"A body named '" + s + "' already exists."};
  }
  // Reached only by a value outside the enumeration, since the switch returns for its four
  // members.
  return Error{s};
}

// Scans in scene order, so of several bodies with the same name the first is found.
Result<std::size_t> body_named(const SceneModel& scene, std::string_view name) {
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    if (scene.bodies[i].name == name) return i;
  }
  return scene_builder_error(SceneBuilderError::unknownBody, name);
}

}  // namespace lab
