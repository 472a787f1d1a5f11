/*
 * Gives the assistant's tools their access to simulation results. Copy runs and checks work on the
 * scene passed in, while meter readings come from the lab itself: formulas from the live world,
 * other quantities from the recording. Failures of runs and checks are returned as errors, but a
 * meter that cannot be read just comes back without a value set.
 */
#include "lab/assistant_services.h"

#include <cmath>

#include "core/formula/scene_names.h"
#include "core/readouts/quantities.h"
#include "core/support/limits.h"
#include "core/world/live_formula_world.h"
#include "lab/offscreen_run.h"
#include "lab/scene_checks.h"

namespace lab {

Result<assistant::CopyRun> AssistantServices::run_copy(const SceneModel& scene, double seconds,
                                                       const assistant::CopyFrame& onFrame) const {
  // round(seconds / frame) frames of 1/120 of the time unit.
  const double frames = std::round(seconds / (scale_of(scene).time / 120));
  // Compared as a double before the cast, since converting a value too large for int is undefined.
  // With a time scale of 1, 2 seconds give 240 ticks.
  const int ticks = frames >= double(limits::kMaxOffscreenTicks) ? limits::kMaxOffscreenTicks : int(frames);
  auto run = run_offscreen(scene, ticks, true, onFrame);
  if (!run) return Error{run.error()};
  // The run's end time is in scene units; the scale turns it back into seconds.
  return assistant::CopyRun{run->stopped, run->endTime * run->adapter->scale.time};
}

Result<std::vector<assistant::CheckReading>> AssistantServices::run_checks(const SceneModel& scene) const {
  auto rows = run_scene_checks(scene);
  if (!rows) return Error{rows.error()};
  std::vector<assistant::CheckReading> readings;
  for (const CheckRow& row : *rows) readings.push_back({row.measured, row.time, row.passed, row.after});
  return readings;
}

// The index must be in range; it is not checked here.
assistant::MeterReading AssistantServices::meter_reading(std::size_t index) const {
  const MeterModel& meter = lab_.scene.meters[index];
  assistant::MeterReading reading;
  reading.unit = meter.unit.value_or("");
  std::optional<std::size_t> body;
  for (std::size_t i = 0; i < lab_.scene.bodies.size(); ++i) {
    // No match leaves body empty: a formula is then bound without an own body, while other
    // quantities give no reading.
    if (meter.target && lab_.scene.bodies[i].id == *meter.target) body = i;
  }
  if (meter.quantity == "Formula") {
    if (!meter.formula || !lab_.adapter || !lab_.adapter->world) return reading;
    SceneFormulaNames names(lab_.scene);
    FormulaResult compiled = compile_formula(*meter.formula);
    if (!compiled.ok()) return reading;
    bind_formula(compiled.formula(), names.scope(body));
    double value = evaluate_formula(compiled.formula(), LiveFormulaWorld(*lab_.adapter));
    if (std::isfinite(value)) reading.value = value;
    return reading;
  }
  auto quantity = quantity_number(meter.quantity);
  if (!body || !quantity || *body >= lab_.recording.bodyTraces.size()) return reading;
  const Trace& trace = lab_.recording.bodyTraces[*body];
  if (!trace.latest()) return reading;
  const double value = quantity_value(latest_view(lab_.recording, trace), *quantity, Viewpoint{});
  if (std::isfinite(value)) reading.value = value;
  // Set only once the trace has a sample, so earlier returns leave the unit blank when the meter
  // names none.
  if (!meter.unit) reading.unit = quantity_info(*quantity).unit;
  return reading;
}

}  // namespace lab
