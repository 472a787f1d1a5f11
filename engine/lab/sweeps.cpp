/*
 * Decodes a sweep request from JSON and carries it out on a copy of the lab's scene. run_sweep
 * checks the body index and the label first, then sets the value on the copy, turns the duration
 * into ticks, runs and measures; a failure at one step is returned before the next begins. The lab
 * is written to just when a label asks for the run to be kept.
 */
#include "lab/sweeps.h"

#include <limits>

#include "lab/kept_runs.h"
#include "lab/lab.h"
#include "lab/offscreen_run.h"
#include "lab/run_measure.h"
#include "core/scene/enum_texts.h"
#include "core/support/translate.h"

namespace lab {

Result<SweepRun> decode_sweep_run(std::string_view json) {
  Result<Json> parsed = parse_json(json);
  if (!parsed) return Error{parsed.error()};
  Decoder d;
  ObjectReader r(d, *parsed, "");
  SweepRun out;
  r.required("parameter", out.parameter);
  r.required("value", out.value);
  r.required("body", out.body);
  r.required("quantity", out.quantity);
  r.required("statistic", out.statistic);
  r.optional("time", out.time);
  r.required("duration", out.duration);
  r.optional("keep", out.keep);
  // The reads above share one decoder, so a failure in any of them is caught here in one place.
  if (d.failed()) return Error{d.error()};
  return out;
}

Result<double> run_sweep(Lab& lab, const SweepRun& request) {
  if (request.body < 0 || std::size_t(request.body) >= lab.scene.bodies.size()) {
    return Error{tr("No body has that index.")};
  }
  // Refused before the run rather than after it, so that nothing is lost.
  if (request.keep) {
    if (std::optional<std::string> refusal = keep_refusal(lab, *request.keep)) return Error{*refusal};
  }
  Result<SceneModel> scene = with_sweep_value(lab.scene, request.parameter, request.value);
  if (!scene) return Error{scene.error()};
  const Result<int> ticks = offscreen_ticks(*scene, request.duration);
  if (!ticks) return Error{ticks.error()};
  Result<OffscreenRun> run = run_offscreen(*scene, *ticks, false);
  if (!run) return Error{run.error()};
  // The index was checked against the lab's scene but is used on the copy, so with_sweep_value
  // must keep the bodies in order.
  const Measurement m{scene->bodies[std::size_t(request.body)].id, request.quantity, request.statistic, request.time};
  const std::optional<double> value = measure_recording(*scene, run->adapter->scale, run->recording, m);
  if (request.keep) {
    const Result<bool> kept = keep_run(lab, *request.keep, *scene, run->recording);
    if (!kept) return Error{kept.error()};
  }
  return value ? *value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace lab
