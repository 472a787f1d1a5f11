/*
 * Keeps thinned copies of finished or current runs so that their paths and series can be compared
 * with later ones. keep_run checks the limits, thins each body's trace and stores only the scene
 * samples those traces need; kept_path and kept_series read them back. Traces are filed by body id
 * but asked for by index in the present scene, so keep_runs_for_scene drops them all when the
 * bodies change. Keeping and clearing both raise keptVersion.
 */
#include "lab/kept_runs.h"

#include <algorithm>
#include <cmath>

#include "core/json/writer.h"
#include "lab/lab.h"
#include "lab/readouts/series.h"
#include "core/support/limits.h"
#include "core/support/translate.h"

namespace lab {

namespace {

// `share` samples spread evenly over the trace, its first and last among them.
Trace thinned(const Trace& trace, std::size_t share) {
  // A short trace is kept whole. Past this line share must be at least 2, since the spacing below
  // divides by share - 1; keep_run sees to that.
  if (trace.size() <= share) return trace;
  Trace out(share + 1);
  const double last = double(trace.size() - 1);
  for (std::size_t k = 0; k < share; ++k) {
    // For 11 samples and a share of 5 the steps are 0, 2.5, 5, 7.5 and 10, which round to samples
    // 0, 3, 5, 8 and 10. As the trace is longer than share, no sample is picked twice.
    const std::size_t i = std::size_t(std::llround(double(k) * last / double(share - 1)));
    out.record(trace[i], trace.extras(i));
  }
  return out;
}

// The scene samples that the kept samples read, and no others.
std::vector<SceneSample> scene_samples_read(const KeptRun& run, const std::vector<SceneSample>& all) {
  std::vector<double> times;
  for (const auto& [body, trace] : run.traces) {
    for (const BodyTraceSample& s : trace.samples()) times.push_back(s.t);
  }
  // Sorting brings the times of all bodies into one order, so repeated reads fall next to each
  // other and comparing with the last one kept is enough to drop them.
  std::sort(times.begin(), times.end());
  std::vector<SceneSample> out;
  for (double t : times) {
    const SceneSample& read = scene_sample_at(all, t);
    if (out.empty() || out.back().t != read.t) out.push_back(read);
  }
  return out;
}

// The search goes by id because bodies without samples are left out: if the second of three bodies
// has none, the third body's trace is the second in the list.
const Trace* kept_trace(const KeptRun& run, const UniqueID& id) {
  for (const auto& [body, trace] : run.traces) {
    if (body == id) return &trace;
  }
  return nullptr;
}

const Trace* kept_trace(const Lab& lab, int run, int body) {
  if (run < 0 || std::size_t(run) >= lab.keptRuns.size()) return nullptr;
  if (body < 0 || std::size_t(body) >= lab.scene.bodies.size()) return nullptr;
  return kept_trace(lab.keptRuns[std::size_t(run)], lab.scene.bodies[std::size_t(body)].id);
}

// Only the ids and their order count; a body whose other properties changed is still the same
// body.
bool same_bodies(const SceneModel& a, const SceneModel& b) {
  return std::equal(a.bodies.begin(), a.bodies.end(), b.bodies.begin(), b.bodies.end(),
                    [](const BodyModel& x, const BodyModel& y) { return x.id == y.id; });
}

}  // namespace

std::optional<std::string> keep_refusal(const Lab& lab, std::string_view label) {
  // The limit is on bytes, so a label in a script with multi-byte characters reaches it with fewer
  // letters.
  if (label.size() > limits::kMaxKeptLabelBytes) return tr("The label of a kept run is at most 256 bytes long.");
  if (lab.keptRuns.size() >= limits::kMaxKeptRuns) return tr("At most 40 runs are kept: clear the kept runs to keep more.");
  return std::nullopt;
}

Result<bool> keep_run(Lab& lab, std::string_view label, const SceneModel& scene, const Recording& recording) {
  // Refusing before anything is built leaves the kept runs and their version untouched.
  if (std::optional<std::string> refusal = keep_refusal(lab, label)) return Error{*refusal};
  KeptRun run;
  run.label = std::string(label);
  const std::size_t bodies = std::min(scene.bodies.size(), recording.bodyTraces.size());
  // Two samples per body at the least, so that every kept body still has a path.
  const std::size_t share = std::max<std::size_t>(2, limits::kMaxKeptRunSamples / std::max<std::size_t>(1, bodies));
  for (std::size_t i = 0; i < bodies; ++i) {
    if (recording.bodyTraces[i].empty()) continue;
    run.traces.emplace_back(scene.bodies[i].id, thinned(recording.bodyTraces[i], share));
  }
  // This has to follow the loop above, since the thinned traces decide which scene samples are
  // needed.
  run.sceneSamples = scene_samples_read(run, recording.sceneSamples);
  lab.keptRuns.push_back(std::move(run));
  ++lab.keptVersion;
  return true;
}

Result<bool> keep_current_run(Lab& lab, std::string_view label) {
  return keep_run(lab, label, lab.scene, lab.recording);
}

void clear_kept_runs(Lab& lab) {
  lab.keptRuns.clear();
  ++lab.keptVersion;
}

void keep_runs_for_scene(Lab& lab, const SceneModel& before, const SceneModel& after) {
  if (!same_bodies(before, after)) clear_kept_runs(lab);
}

std::string kept_labels_json(const Lab& lab) {
  return json_array(lab.keptRuns, [](const KeptRun& r) { return json_string(r.label); });
}

std::vector<double> kept_path(const Lab& lab, int run, int body) {
  const Trace* trace = kept_trace(lab, run, body);
  std::vector<double> out;
  if (!trace) return out;
  out.reserve(2 * trace->size());
  for (const BodyTraceSample& s : trace->samples()) {
    // Each sample gives x then y, so 3 samples make 6 numbers.
    out.push_back(s.position.x);
    out.push_back(s.position.y);
  }
  return out;
}

std::vector<double> kept_series(const Lab& lab, int run, int body, int xq, int yq) {
  const Trace* trace = kept_trace(lab, run, body);
  std::vector<double> out;
  // A trace that was found also proves that run is a valid index, which the lines below rely on.
  if (!trace || !valid_quantity(xq) || !valid_quantity(yq)) return out;
  const Trace* reference = nullptr;
  if (const std::optional<int> ref = reference_body(lab.scene)) {
    // The reference body's motion comes from the same kept run, not from the present recording,
    // and is null if that body had no samples then.
    reference = kept_trace(lab.keptRuns[std::size_t(run)], lab.scene.bodies[std::size_t(*ref)].id);
  }
  const Scale scale = lab.adapter ? lab.adapter->scale : Scale{};
  out.reserve(2 * trace->size());
  append_series_pairs(out, *trace, lab.keptRuns[std::size_t(run)].sceneSamples, 0, xq, yq,
                      measuring_axes(lab.scene, scale), reference);
  return out;
}

}  // namespace lab
