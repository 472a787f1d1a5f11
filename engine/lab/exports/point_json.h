#pragma once
// The small arrays of 32-bit numbers the drawing and snapping exports answer
// with. A position or length past the coordinate cap (or not finite) is no
// place in a scene: such an answer is refused rather than written.
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/json/number_format.h"
#include "core/support/limits.h"

namespace lab {

inline std::optional<std::string> scene_numbers(std::initializer_list<double> values) {
  std::string out = "[";
  for (double v : values) {
    if (!(std::fabs(v) <= limits::kMaxSceneCoordinate)) return std::nullopt;
    if (out.size() > 1) out.push_back(',');
    append_f32(out, float(v));
  }
  out.push_back(']');
  return out;
}

}  // namespace lab
