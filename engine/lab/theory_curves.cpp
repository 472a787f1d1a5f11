/*
 * Turns a body's prediction into a flat list of x, y values for a graph. theory_curve refuses
 * unusable input, takes the prediction from the lab's per-body cache, works out in seconds where
 * the curve must end, then converts the samples to scene units and reads both quantities from
 * them.
 */
#include "lab/theory_curves.h"

#include <algorithm>
#include <cmath>

#include "lab/lab.h"
#include "core/readouts/quantities.h"
#include "lab/readouts/series.h"
#include "core/readouts/time_lookup.h"

namespace lab {

namespace {

constexpr double kCoverage = 0.999999999;
const SampleExtras kNoExtras;
const SceneSample kNoSceneValues;

// The prediction of the body, made again only when the cached one falls
// short of the duration asked for (and could have gone further).
const TheoryPrediction& prediction_for(Lab& lab, std::size_t body, double duration, double unit) {
  // Sizes the table to the scene's bodies, which keeps the index below in range; a table of
  // another size is dropped whole.
  if (lab.theory.size() != lab.scene.bodies.size()) lab.theory.assign(lab.scene.bodies.size(), std::nullopt);
  std::optional<TheoryPrediction>& cached = lab.theory[body];
  const double wanted = std::min(duration, kTheoryMaxUnits * unit);
  // No model, or a prediction that ended by itself, counts as enough, since a longer span would
  // add nothing. Otherwise the last sample must reach the wanted time, less a sliver for rounding.
  const bool enough = cached && (!cached->model || cached->endsAt ||
                                 (!cached->samples.empty() && cached->samples.back().t >= kCoverage * wanted));
  if (!enough) {
    // Predicts further than asked, so that somewhat longer requests are served from the cache:
    // with a unit of 1 s, asking for 2 s predicts 10 s and asking for 20 s predicts 30 s.
    const double span = std::min(std::max(1.5 * duration, 10 * unit), kTheoryMaxUnits * unit);
    cached = predict_theory(lab.scene, body, span);
  }
  return *cached;
}

// A predicted state as a recorded sample of the body, in scene units: its
// force and momenta follow from the body's mass and inertia.
BodyTraceSample as_sample(const TheorySample& s, const TheoryPrediction& p, const Scale& k) {
  const auto vec = [&](Vec2d v, Dimension d) { return Vector2{float(k.to_scene(v.x, d)), float(k.to_scene(v.y, d))}; };
  BodyTraceSample x;
  x.t = k.to_scene(s.t, dim::time);
  x.position = vec(s.position, dim::length);
  x.velocity = vec(s.velocity, dim::velocity);
  x.acceleration = vec(s.acceleration, dim::acceleration);
  x.mass = float(k.to_scene(p.mass, dim::mass));
  x.inertia = float(k.to_scene(p.inertia, dim::inertia));
  x.kineticEnergy = k.to_scene(s.kineticEnergy, dim::energy);
  x.potentialEnergy = k.to_scene(s.potentialEnergy, dim::energy);
  x.angularVelocity = float(k.to_scene(s.angularVelocity, dim::frequency));
  return x;
}

}  // namespace

std::vector<double> theory_curve(Lab& lab, int body, int xq, int yq, double duration) {
  std::vector<double> out;
  if (body < 0 || std::size_t(body) >= lab.scene.bodies.size() || !(duration > 0)) return out;
  if (!valid_quantity(xq) || !valid_quantity(yq) || quantity_info(xq).sceneWide || quantity_info(yq).sceneWide) {
    return out;
  }
  const Scale scale = lab.adapter ? lab.adapter->scale : Scale{};
  const double unit = scale.time;
  const TheoryPrediction& p = prediction_for(lab, std::size_t(body), duration, unit);
  if (!p.model) return out;

  double end = std::min(duration, kTheoryMaxUnits * unit);
  if (p.endsAt) end = std::min(end, *p.endsAt);
  if (const auto& limit = lab.scene.worldSettings.maxDuration; limit && *limit > 0) end = std::min(end, *limit);
  // The stop time is held in scene units, unlike the limits above, so it is converted to seconds
  // before the comparison.
  if (lab.stopTime) end = std::min(end, scale.to_si(*lab.stopTime, dim::time));

  const std::optional<int> ref = reference_body(lab);
  const Trace* reference = nullptr;
  if (ref && std::size_t(*ref) < lab.recording.bodyTraces.size()) reference = &lab.recording.bodyTraces[std::size_t(*ref)];
  Viewpoint view = measuring_axes(lab.scene, scale);
  for (const TheorySample& s : p.samples) {
    // Relies on the samples being in time order; the tolerance keeps a last sample that rounding
    // put just past the end.
    if (s.t > end + kTimeTolerance) break;
    const BodyTraceSample x = as_sample(s, p, scale);
    if (reference) view.motion = frame_motion(*reference, x.t);
    // Theory curves of scene-wide quantities are refused above.
    const SampleView sample{x, kNoExtras, kNoSceneValues};
    out.push_back(quantity_value(sample, xq, view));
    out.push_back(quantity_value(sample, yq, view));
  }
  return out;
}

}  // namespace lab
