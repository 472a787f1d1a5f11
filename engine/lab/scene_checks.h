#pragma once
// Running a scene's checks: one run of a copy of the scene, every check's
// formula evaluated on every frame and read at its time (or where the run
// ends), compared with its expected value.
#include <optional>
#include <string>
#include <vector>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct CheckRow {
  std::optional<double> measured;  // none: the formula gave no number
  double time = 0;                 // s, where it was read
  bool passed = false;
  bool after = false;  // its time lay after the end of the run: the last frame was read
};

// The length of the checks' run in seconds: the latest check time + 0.02 s
// when every check has one, else the scene's "maxDuration", else 600 s;
// never more than 600 s.
double check_run_seconds(const SceneModel& scene);

// One row per check in the scene's order. Fails with "The scene could not be
// run." or the world's own message when the copy cannot be built.
Result<std::vector<CheckRow>> run_scene_checks(const SceneModel& scene);

// The JSON list of rows, or {"error": message}.
std::string check_rows_json(const std::vector<CheckRow>& rows);
std::string check_failure_json(const std::string& message);

}  // namespace lab
