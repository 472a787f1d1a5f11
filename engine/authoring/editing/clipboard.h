#pragma once
// The clipboard: the text of lab_copy, which the paste edit takes, in this
// scene or another one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct Clipboard {
  std::vector<BodyModel> bodies;
  std::vector<JointModel> joints;  // the connections among them
  std::vector<ForceModel> forces;  // their applied forces
  std::vector<BodyPoint> points;   // their marked points
};

// The listed bodies (each once, in scene order; indices out of range are
// passed over) with the pivot markers that hold their connections' ends,
// the connections among them, and their forces and points. None when no
// listed index names a body.
std::optional<Clipboard> copy_bodies(const SceneModel& scene, const std::vector<int>& indices);

std::string encode_clipboard(const Clipboard& clipboard);
// Every member is optional (empty when absent).
Result<Clipboard> decode_clipboard(std::string_view text);

}  // namespace lab
