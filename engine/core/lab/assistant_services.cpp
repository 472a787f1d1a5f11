/*
 * Runs a scene off screen for the assistant and reads the lab's meters. run_copy builds its own
 * world from the scene it is given and hands the adapter to a callback frame by frame.
 * meter_reading works on the lab itself, taking formulas from the live world and other quantities
 * from the recording.
 */
#include "core/lab/assistant_services.h"

#include <cmath>

#include "core/formula/scene_names.h"
#include "core/readouts/quantities.h"
#include "core/world/build_world.h"
#include "core/world/live_formula_world.h"
#include "core/world/stepping.h"

namespace lab {

Result<assistant::CopyRun> AssistantServices::run_copy(const SceneModel& scene, double seconds,
                                                       const assistant::CopyFrame& onFrame) const {
  BuiltWorld built = build_world(scene);
  if (built.error) return Error{*built.error};
  Box2DAdapter& adapter = *built.adapter;
  if (!adapter.world) return Error{"The scene has no world to run."};
  // Frames of 1/120 of the time unit, as many as fit the seconds asked for.
  const double frame = tick_length(1) * adapter.scale.time;
  // Rounds to the nearest frame: with frames of 1/120, 0.996 gives 119.52 and runs 120. Zero or
  // negative seconds run none.
  const long long frames = std::llround(seconds / frame);
  assistant::CopyRun run;
  // Reports the starting state before any tick, so a full run makes frames + 1 calls.
  onFrame(adapter);
  for (long long i = 0; i < frames; ++i) {
    run_tick(adapter, 1);
    onFrame(adapter);
    // Tested after the callback, so the frame that asked to stop is still reported.
    if (take_stop_request(adapter)) {
      run.stopped = true;
      break;
    }
  }
  run.endTime = adapter.physicsTime * adapter.scale.time;
  return run;
}

Result<std::vector<assistant::CheckReading>> AssistantServices::run_checks(const SceneModel&) const {
  return Error{"run_checks is not available in this version of Tessary: the engine cannot run a scene's checks yet."};
}

// index must be a valid meter index; it is not checked. When there is nothing to read, the reading
// returns without a value being assigned.
assistant::MeterReading AssistantServices::meter_reading(std::size_t index) const {
  const MeterModel& meter = lab_.scene.meters[index];
  assistant::MeterReading reading;
  reading.unit = meter.unit.value_or("");
  std::optional<std::size_t> body;
  for (std::size_t i = 0; i < lab_.scene.bodies.size(); ++i) {
    if (meter.target && lab_.scene.bodies[i].id == *meter.target) body = i;
  }
  if (meter.quantity == "Formula") {
    if (!meter.formula || !lab_.adapter || !lab_.adapter->world) return reading;
    SceneFormulaNames names(lab_.scene);
    FormulaResult compiled = compile_formula(*meter.formula);
    if (!compiled.ok()) return reading;
    // Names must be bound before evaluation; body may be empty here, since a formula meter needs
    // no target.
    bind_formula(compiled.formula(), names.scope(body));
    double value = evaluate_formula(compiled.formula(), LiveFormulaWorld(*lab_.adapter));
    if (std::isfinite(value)) reading.value = value;
    return reading;
  }
  auto quantity = quantity_number(meter.quantity);
  // Traces are looked up by the body's position in the scene.
  if (!body || !quantity || *body >= lab_.recording.bodyTraces.size()) return reading;
  const auto& trace = lab_.recording.bodyTraces[*body];
  if (trace.empty()) return reading;
  double value = quantity_value(trace.back(), *quantity, Viewpoint{});
  if (std::isfinite(value)) reading.value = value;
  // The meter's own unit wins over the quantity's.
  if (!meter.unit) reading.unit = quantity_info(*quantity).unit;
  return reading;
}

}  // namespace lab
