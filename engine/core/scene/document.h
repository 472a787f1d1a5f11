#pragma once
// Reading and writing scene documents (.psim).
#include <string>
#include <string_view>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

// A file object with a "scene" member, or a bare scene object.
Result<SceneModel> decode_scene_document(std::string_view text);

// A parsed scene object; `path` prefixes the key paths of error messages.
Result<SceneModel> decode_scene(const Json& scene, const std::string& path = "");

// An exercise record by itself, as lab_measure takes it.
Result<Exercise> decode_exercise(std::string_view text);

// The scene object alone, with the writing rules of the engine's JSON.
std::string encode_scene(const SceneModel& scene);

// The scene of a freshly started engine ("Untitled Scene") and of
// lab_new_scene ("New Scene"): default settings, nothing in it.
SceneModel untitled_scene();
SceneModel new_scene();

}  // namespace lab
