/*
 * Reads a meter at a given moment. meter_value evaluates the meter's formula or else finds its
 * target: bodies and points are read from their recorded traces, joints from the snapshot.
 * observe_meter adds the condition, compiled and bound the same way as a formula. Texts are
 * compiled again at each reading, so nothing is kept between calls.
 */
#include "domains/instruments/meter_reading.h"

#include <cmath>

#include "core/formula/scene_names.h"
#include "core/readouts/recorded_formula_world.h"
#include "domains/instruments/joint_quantities.h"

namespace lab {

namespace {

constexpr std::string_view kFormulaQuantity = "Formula";

std::optional<double> finite(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> sample_value(const Trace& trace, int q, const InstrumentMoment& at, bool fromReference) {
  const std::optional<HeldSample> s = sample_at(at.recording, trace, at.time);
  if (!s) return std::nullopt;
  Viewpoint view = at.axes;
  // The frame's motion is taken at the sample's own time rather than at.time, so that both belong
  // to the same instant.
  if (fromReference && at.reference) view.motion = frame_motion(*at.reference, s->sample.t);
  return finite(quantity_value(s->view(), q, view));
}

// Searches by the stored index, so the list may be in a different order from the scene's joints or
// lack some. On null, joint_quantity_value can still give the length.
const JointSnapshot* joint_in(const PhysicsSnapshot& s, std::size_t joint) {
  for (const JointSnapshot& j : s.joints) {
    if (j.index == int(joint)) return &j;
  }
  return nullptr;
}

// The meter's formula or condition, bound with the meter's body as its own.
std::optional<Formula> bound_formula(const std::string& text, const MeterModel& meter, const SceneModel& scene) {
  FormulaResult r = compile_formula(text);
  if (!r.ok()) return std::nullopt;
  const SceneTarget target = find_target(scene, meter.target);
  // Stays empty for a meter on anything but a body, and the formula is then bound without a body
  // of its own.
  std::optional<std::size_t> own;
  if (target.kind == SceneTarget::Kind::body) own = target.index;
  bind_formula(r.formula(), SceneFormulaNames(scene).scope(own));
  return std::move(r.formula());
}

}  // namespace

std::optional<double> meter_value(const MeterModel& meter, const InstrumentMoment& at) {
  if (!at.snapshot) return std::nullopt;
  if (meter.quantity == kFormulaQuantity) {
    if (!meter.formula) return std::nullopt;
    const std::optional<Formula> f = bound_formula(*meter.formula, meter, at.scene);
    if (!f) return std::nullopt;
    return finite(evaluate_formula(*f, RecordedFormulaWorld(at.scene, at.scale, *at.snapshot)));
  }
  const SceneTarget target = find_target(at.scene, meter.target);
  switch (target.kind) {
    case SceneTarget::Kind::body: {
      const auto q = quantity_number(meter.quantity);
      // A trace can outlast its body, so presence in the snapshot is tested as well; the size test
      // covers a recording with fewer traces than the scene has bodies.
      if (!q || !in_snapshot(*at.snapshot, target.index) || target.index >= at.recording.bodyTraces.size()) return std::nullopt;
      return sample_value(at.recording.bodyTraces[target.index], *q, at, true);
    }
    case SceneTarget::Kind::point: {
      const auto q = quantity_number(meter.quantity);
      // Two indices are in play: the body's decides whether the point is still in the world, the
      // point's own picks the trace.
      const SceneTarget body = find_target(at.scene, at.scene.points[target.index].body);
      if (!q || body.kind != SceneTarget::Kind::body || !in_snapshot(*at.snapshot, body.index) ||
          target.index >= at.recording.pointTraces.size()) {
        return std::nullopt;
      }
      return sample_value(at.recording.pointTraces[target.index], *q, at, false);
    }
    case SceneTarget::Kind::joint: {
      const auto q = joint_quantity(meter.quantity);
      if (!q) return std::nullopt;
      return joint_quantity_value(*q, at.scene.joints[target.index], joint_in(*at.snapshot, target.index),
                                  at.snapshot);
    }
    case SceneTarget::Kind::variable:
    case SceneTarget::Kind::none: return std::nullopt;
  }
  return std::nullopt;
}

MeterObservation observe_meter(const MeterModel& meter, const InstrumentMoment& at) {
  MeterObservation o;
  // Taken before the early returns, so the value is reported even without a condition or when the
  // condition does not compile.
  o.value = meter_value(meter, at);
  if (!meter.condition || !at.snapshot) return o;
  const std::optional<Formula> condition = bound_formula(*meter.condition, meter, at.scene);
  if (!condition) return o;
  const RecordedFormulaWorld world(at.scene, at.scale, *at.snapshot);
  o.holds = formula_holds(evaluate_formula(*condition, world));
  // Evaluated in the same world as holds, so both describe one instant. latch_meter uses the
  // margins to place the crossing: 3 and then −1 puts it 3 / (3 + 1) = 0.75 of the way between the
  // recordings. Without a margin the catch falls on the recording's own time.
  if (const auto m = formula_margin(*condition, world); m && std::isfinite(*m)) o.margin = *m;
  return o;
}

std::string meter_unit(const MeterModel& meter, const SceneModel& scene) {
  if (meter.quantity == kFormulaQuantity) return meter.unit.value_or("");
  const SceneTarget target = find_target(scene, meter.target);
  if (target.kind == SceneTarget::Kind::joint) {
    const auto q = joint_quantity(meter.quantity);
    return q ? std::string(joint_quantity_unit(*q)) : "";
  }
  // For targets other than joints the quantity's name alone decides, so a body meter whose target
  // is gone still has its unit although it has no value.
  const auto q = quantity_number(meter.quantity);
  return q ? quantity_info(*q).unit : "";
}

}  // namespace lab
