/*
 * Turns recorded traces into flat number lists. body_series and point_series check the index and
 * both quantities, then share series_of, which writes the total and lets append_series_pairs fill
 * in the pairs. Values are read in the measuring axes and, for bodies, also relative to the
 * reference body's trace; body_path applies neither.
 */
#include "lab/readouts/series.h"

#include <limits>

#include "core/readouts/time_lookup.h"

namespace lab {

namespace {

// Reads as a total of zero samples, and series_count gives (1 - 1) / 2 = 0 for it.
const std::vector<double> kNoSeries{0};

double sample_time(const BodyTraceSample& s) { return s.t; }

// A from of 12 on 10 samples gives 10, so the pair loops start at the end and add nothing.
std::size_t first_index(std::size_t total, int from) {
  if (from <= 0) return 0;
  return std::min<std::size_t>(total, std::size_t(from));
}

Viewpoint axes_of(const Lab& lab) { return measuring_axes(lab.scene, lab.adapter ? lab.adapter->scale : Scale{}); }

std::vector<double> series_of(const Recording& recording, const Trace& trace, int xq, int yq, int from, Viewpoint view,
                              const Trace* reference) {
  if (trace.empty()) return kNoSeries;
  std::vector<double> out;
  const std::size_t first = first_index(trace.size(), from);
  // One place for the total and two for each sample left: 10 samples from index 7 need 1 + 2 · 3 =
  // 7.
  out.reserve(1 + 2 * (trace.size() - first));
  out.push_back(double(trace.size()));
  append_series_pairs(out, trace, recording.sceneSamples, first, xq, yq, view, reference);
  return out;
}

}  // namespace

void append_series_pairs(std::vector<double>& out, const Trace& trace, const std::vector<SceneSample>& scene,
                         std::size_t first, int xq, int yq, Viewpoint view, const Trace* reference) {
  for (std::size_t i = first; i < trace.size(); ++i) {
    const BodyTraceSample& s = trace[i];
    // The reference body moves, so its motion is looked up again at the time of each sample. view
    // is a by-value copy, so the caller's axes stay as they were.
    if (reference) view.motion = frame_motion(*reference, s.t);
    const SampleExtras extras = trace.extras(i);
    const SampleView sample{s, extras, scene_sample_at(scene, s.t)};
    out.push_back(quantity_value(sample, xq, view));
    out.push_back(quantity_value(sample, yq, view));
  }
}

Viewpoint measuring_axes(const SceneModel& scene, const Scale& scale) {
  Viewpoint v;
  if (const auto& axes = scene.viewSettings.measuringAxes) {
    // The document is SI; samples are in scene units.
    const double unit = scale.unit(dim::length);
    // With a length unit of 0.5, an SI coordinate of 2 becomes 2 / 0.5 = 4.
    v.origin = {axes->origin.x / unit, axes->origin.y / unit};
    v.angle = axes->angle;
  }
  return v;
}

std::optional<int> reference_body(const SceneModel& scene) {
  const ViewSettings& v = scene.viewSettings;
  // An unset graphsFromReference counts as true, so choosing a reference body is enough to switch
  // the graphs to it.
  if (!v.referenceBodyID || !v.graphsFromReference.value_or(true)) return std::nullopt;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    if (scene.bodies[i].id != *v.referenceBodyID) continue;
    if (scene.bodies[i].type != BodyType::dynamicBody) return std::nullopt;
    return int(i);
  }
  return std::nullopt;
}

std::optional<int> reference_body(const Lab& lab) { return reference_body(lab.scene); }

std::vector<double> body_series(const Lab& lab, int body, int xq, int yq, int from) {
  const auto& traces = lab.recording.bodyTraces;
  // The index is checked against the scene and the traces separately, because nothing here ties
  // their sizes together.
  if (body < 0 || std::size_t(body) >= lab.scene.bodies.size() || std::size_t(body) >= traces.size()) return kNoSeries;
  if (!valid_quantity(xq) || !valid_quantity(yq)) return kNoSeries;
  const std::optional<int> ref = reference_body(lab);
  const Trace* reference = nullptr;
  // A reference without a trace leaves the pointer null, and the series is then seen in the
  // measuring axes only.
  if (ref && std::size_t(*ref) < traces.size()) reference = &traces[std::size_t(*ref)];
  return series_of(lab.recording, traces[std::size_t(body)], xq, yq, from, axes_of(lab), reference);
}

std::vector<double> point_series(const Lab& lab, int point, int xq, int yq, int from) {
  const auto& traces = lab.recording.pointTraces;
  if (point < 0 || std::size_t(point) >= lab.scene.points.size() || std::size_t(point) >= traces.size()) {
    return kNoSeries;
  }
  if (!valid_quantity(xq) || !valid_quantity(yq)) return kNoSeries;
  return series_of(lab.recording, traces[std::size_t(point)], xq, yq, from, axes_of(lab), nullptr);
}

std::vector<double> body_path(const Lab& lab, int body, int from) {
  const auto& traces = lab.recording.bodyTraces;
  if (body < 0 || std::size_t(body) >= lab.scene.bodies.size() || std::size_t(body) >= traces.size()) return kNoSeries;
  const Trace& trace = traces[std::size_t(body)];
  if (trace.empty()) return kNoSeries;
  std::vector<double> out{double(trace.size())};
  for (std::size_t i = first_index(trace.size(), from); i < trace.size(); ++i) {
    out.push_back(trace[i].position.x);
    out.push_back(trace[i].position.y);
  }
  return out;
}

std::vector<double> body_energies(const Lab& lab) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> out;
  out.reserve(2 * lab.scene.bodies.size());
  for (std::size_t i = 0; i < lab.scene.bodies.size(); ++i) {
    const auto& traces = lab.recording.bodyTraces;
    if (i < traces.size() && traces[i].latest()) {
      out.push_back(traces[i].latest()->kineticEnergy);
      out.push_back(traces[i].latest()->potentialEnergy);
    } else {
      // A body without samples still takes two places, so body i stays at 2i and 2i + 1.
      out.push_back(nan);
      out.push_back(nan);
    }
  }
  return out;
}

int samples_until(const Lab& lab, double t) {
  for (const auto* traces : {&lab.recording.bodyTraces, &lab.recording.pointTraces}) {
    for (const auto& trace : *traces) {
      // Returning here ends both loops: the answer is one trace's count, not a sum over traces.
      if (!trace.empty()) return static_cast<int>(count_at_or_before(trace.samples(), t, sample_time));
    }
  }
  return 0;
}

}  // namespace lab
