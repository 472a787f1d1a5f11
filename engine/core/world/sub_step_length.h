#pragma once
// The fixed sub-step: 1/960 of a time unit, or 1/480 in scenes with more
// than 20 dynamic bodies, where the finer step would cost too much.
#include <optional>

#include "core/scene/model.h"

namespace lab {

inline constexpr double kFineSubStep = 1.0 / 960.0;
inline constexpr double kCoarseSubStep = 1.0 / 480.0;
inline constexpr int kMaxDynamicBodiesForFineStep = 20;

// `requested` replaces the automatic length when set.
double sub_step_length(const SceneModel& scene, std::optional<double> requested = std::nullopt);

}  // namespace lab
