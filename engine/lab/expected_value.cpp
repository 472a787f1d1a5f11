/*
 * Decodes an exercise with its duration, and finds the value it expects in three steps: seconds to
 * ticks, an off-screen run, and a measurement on that run's recording. The first step to fail
 * passes its error on.
 */
#include "lab/expected_value.h"

#include <limits>

#include "lab/offscreen_run.h"
#include "lab/run_measure.h"
#include "core/scene/exercise_codec.h"

namespace lab {

Result<ExpectedRun> decode_expected_run(std::string_view json) {
  Result<Json> parsed = parse_json(json);
  if (!parsed) return Error{parsed.error()};
  Decoder d;
  ObjectReader r(d, *parsed, "");
  ExpectedRun out;
  r.required("exercise", out.exercise);
  r.required("duration", out.duration);
  // One check after both reads covers a failure in either member.
  if (d.failed()) return Error{d.error()};
  return out;
}

Result<double> expected_value(const SceneModel& scene, const Exercise& exercise, double seconds) {
  const Result<int> ticks = offscreen_ticks(scene, seconds);
  if (!ticks) return Error{ticks.error()};
  Result<OffscreenRun> run = run_offscreen(scene, *ticks, false);
  if (!run) return Error{run.error()};
  const std::optional<double> value = measure_exercise(scene, run->adapter->scale, run->recording, exercise);
  // A missing measurement is a successful result holding NaN, so callers must test for it apart
  // from errors.
  return value ? *value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace lab
