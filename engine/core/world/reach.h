#pragma once
// Whether a position or length in scene units is within the coordinate cap
// that keeps Box2D's collision and joint arithmetic inside the float range.
#include <cmath>
#include <optional>

#include "core/scene/model.h"
#include "core/support/limits.h"

namespace lab {

inline bool within_reach(float v) { return std::fabs(v) <= limits::kMaxSceneCoordinate; }
inline bool within_reach(Vector2 v) { return within_reach(v.x) && within_reach(v.y); }
template <typename T>
bool within_reach(const std::optional<T>& v) {
  return !v || within_reach(*v);
}

}  // namespace lab
