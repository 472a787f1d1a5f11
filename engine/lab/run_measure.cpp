/*
 * Reduces one recorded trace to a single number. find_target turns an id into a trace and a first
 * contact, append_series_pairs writes pairs of time and quantity, and series_statistic reduces
 * them. measure_exercise repackages its fields for measure_recording.
 */
#include "lab/run_measure.h"

#include "core/readouts/quantities.h"
#include "lab/readouts/series.h"

namespace lab {

namespace {

// The trace points into the Recording, so a TargetTrace must not outlive it.
struct TargetTrace {
  const Trace* trace = nullptr;
  std::optional<double> firstContact;  // scene time units
  bool isBody = false;
};

// A body point is read on its own trace, with its body's first contact.
TargetTrace find_target(const SceneModel& scene, const Recording& r, const UniqueID& id) {
  TargetTrace out;
  const auto contact_of = [&](std::size_t body) {
    return body < r.firstContacts.size() ? r.firstContacts[body] : std::nullopt;
  };
  // Bodies are tried first; an id found here is not looked up among the points.
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    if (scene.bodies[i].id != id) continue;
    if (i < r.bodyTraces.size()) out.trace = &r.bodyTraces[i];
    out.firstContact = contact_of(i);
    out.isBody = true;
    return out;
  }
  for (std::size_t p = 0; p < scene.points.size(); ++p) {
    if (scene.points[p].id != id) continue;
    if (p < r.pointTraces.size()) out.trace = &r.pointTraces[p];
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
      if (scene.bodies[i].id == scene.points[p].body) out.firstContact = contact_of(i);
    }
    return out;
  }
  return out;
}

}  // namespace

std::optional<double> measure_recording(const SceneModel& scene, const Scale& scale, const Recording& recording,
                                        const Measurement& m) {
  const TargetTrace target = find_target(scene, recording, m.target);
  if (!target.trace || target.trace->empty()) return std::nullopt;
  std::optional<int> q = quantity_number(m.quantity);
  // The first contact's time needs no quantity.
  if (!q && m.statistic == Statistic::firstContactTime) q = kTime;
  if (!q) return std::nullopt;

  const Trace* reference = nullptr;
  // Points are read without a reference body, to match point_series.
  if (target.isBody) {
    if (const std::optional<int> ref = reference_body(scene); ref && std::size_t(*ref) < recording.bodyTraces.size()) {
      reference = &recording.bodyTraces[std::size_t(*ref)];
    }
  }
  std::vector<double> pairs;
  pairs.reserve(2 * target.trace->size());
  append_series_pairs(pairs, *target.trace, recording.sceneSamples, 0, kTime, *q, measuring_axes(scene, scale),
                      reference);
  std::vector<TimedValue> series(pairs.size() / 2);
  for (std::size_t i = 0; i < series.size(); ++i) series[i] = {pairs[2 * i], pairs[2 * i + 1]};

  std::optional<double> time;
  // The requested time is in seconds while the series runs in scene time, so it is converted
  // before the two are compared.
  if (m.time) time = scale.to_scene(*m.time, dim::time);
  return series_statistic(m.statistic, series, time, target.firstContact);
}

std::optional<double> measure_exercise(const SceneModel& scene, const Scale& scale, const Recording& recording,
                                       const Exercise& exercise) {
  if (!exercise.bodyID) return std::nullopt;
  // The temporary holds the quantity as a view, which is enough because exercise outlives the
  // call.
  return measure_recording(scene, scale, recording,
                           Measurement{*exercise.bodyID, exercise.quantity, exercise.statistic, exercise.time});
}

}  // namespace lab
