#pragma once
// The one operation that installs a scene, shared by every caller, and the
// calls built on it. Each returns a status code and leaves its result in
// the lab's result buffer.
#include <string_view>

#include "lab/lab.h"

namespace lab {

enum Status : int {
  kApplied = 0,       // result: the scene description
  kBadIndex = 1,      // nothing changed, result untouched
  kUndecodable = 2,   // nothing changed, result: why the text did not decode
  kWorldError = 3,    // scene stored, result: why the world could not be built
};

Status apply_scene(Lab& lab, SceneModel scene);
Status open_scene(Lab& lab, std::string_view text);
Status apply_new_scene(Lab& lab);
Status reset_scene(Lab& lab);

}  // namespace lab
