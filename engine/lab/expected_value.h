#pragma once
// The value an exercise expects: a run of a copy of the scene, measured as
// the exercise says.
#include <string_view>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct ExpectedRun {
  Exercise exercise;
  double duration = 0;  // s
};

Result<ExpectedRun> decode_expected_run(std::string_view json);

// The measured value, NaN when the run does not show it. Fails when the
// duration is refused (offscreen_ticks) or the scene cannot be run.
Result<double> expected_value(const SceneModel& scene, const Exercise& exercise, double seconds);

}  // namespace lab
