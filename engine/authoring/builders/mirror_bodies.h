#pragma once
// Mirroring bodies across a line.
#include <optional>
#include <string>
#include <vector>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct MirrorPlan {
  std::vector<std::string> bodies;
  std::optional<Point> a, b;
  std::optional<std::string> axis;  // "horizontal", anything else vertical
};

struct Mirrored {
  Point a, b;  // the line mirrored across
  std::vector<std::size_t> bodies;
};

// Each named body is turned over across the line through `a` and `b`, or,
// without them, across the horizontal or vertical line through the mean of
// the bodies' positions: its outline, position, angle and motion, and the
// ends of connections and points of forces it holds. Refusals: "Give the
// bodies to mirror."; "a and b must be two different points."; unknownBody.
Result<Mirrored> mirror_bodies(SceneModel& scene, const MirrorPlan& plan);

}  // namespace lab
