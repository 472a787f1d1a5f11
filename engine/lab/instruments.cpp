/*
 * Reads the lab's instruments, records for them and changes them. After each recording
 * record_instruments builds a moment from the latest snapshot, latches the conditional meters and
 * logs the photogates; a reply builds the same kind of moment for a recorded or shown time and
 * adds the latches. Changes go into lab.scene, the document, and a control turned during a run
 * must also be accepted by the running world.
 */
#include "lab/instruments.h"

#include <algorithm>
#include <cmath>

#include "lab/apply_scene.h"
#include "lab/lab_objects.h"
#include "lab/readouts/series.h"
#include "lab/readouts/shown_state.h"
#include "core/readouts/time_lookup.h"
#include "core/world/live_changes.h"
#include "domains/instruments/control_value.h"
#include "domains/instruments/instrument_edit.h"
#include "domains/instruments/instruments_reply.h"
#include "domains/instruments/meter_reading.h"
#include "domains/optics/light_json.h"

namespace lab {

namespace {

const PhysicsSnapshot* recorded_at(const Lab& lab, double t) {
  const SharedSnapshot* s =
      last_at_or_before(lab.recording.history, t, [](const SharedSnapshot& x) { return x->physicsTime; });
  // With no recorded snapshot to give, the lab's current one stands in, and that may be null too.
  return s ? s->get() : lab.snapshot.get();
}

void latch_meters(Lab& lab, const InstrumentMoment& at) {
  for (const MeterModel& m : lab.scene.meters) {
    // A meter without a condition is never latched, and one already caught is skipped, so later
    // recordings cannot overwrite its reading.
    if (!m.condition || lab.meterLatches.caught.count(m.id)) continue;
    latch_meter(lab.meterLatches, m.id, at.time, observe_meter(m, at));
  }
}

void log_gates(Lab& lab, const PhysicsSnapshot& s) {
  const SceneModel& scene = built_scene(lab);
  // Tracing the light serves only the detectors, so a scene without one skips that work at every
  // recording.
  if (!has_detector(scene)) return;
  const TraceResult light = trace_scene(scene, light_bodies_at(lab, &s));
  log_photogates(lab.photogates, scene, s.physicsTime, light.litDetectors);
}

// The running world takes the change in place; false when it cannot.
bool change_running_world(Lab& lab, const SceneModel& changed, SceneTarget target, ControlProperty p) {
  // The adapter is not checked here: the caller must have made sure that it and its world exist.
  Box2DAdapter& a = *lab.adapter;
  // Gravity belongs to the world and not to a body or joint, so it is settled before the target's
  // kind is looked at.
  if (p == ControlProperty::gravity) return live_gravity(a, changed.worldSettings.gravity);
  switch (target.kind) {
    case SceneTarget::Kind::body: return live_body_material(a, target.index, changed.bodies[target.index]);
    case SceneTarget::Kind::joint: return live_joint(a, target.index, changed.joints[target.index]);
    case SceneTarget::Kind::variable:
      live_variable(a, target.index, changed.variables[target.index].value);
      return true;
    case SceneTarget::Kind::point:
    case SceneTarget::Kind::none: return false;
  }
  return false;
}

}  // namespace

// The reference trace is null when there is no reference body or it has no trace yet. Otherwise it
// points into the lab's recording, so the moment must not outlive a change to those traces.
InstrumentMoment instrument_moment(const Lab& lab, const PhysicsSnapshot* snapshot, double t) {
  const std::optional<int> ref = reference_body(lab);
  const auto& traces = lab.recording.bodyTraces;
  return InstrumentMoment{built_scene(lab),
                          lab.adapter ? lab.adapter->scale : Scale{},
                          snapshot,
                          t,
                          lab.recording,
                          measuring_axes(lab.scene, lab.adapter ? lab.adapter->scale : Scale{}),
                          ref && std::size_t(*ref) < traces.size() ? &traces[std::size_t(*ref)] : nullptr};
}

void record_instruments(Lab& lab) {
  if (!lab.snapshot) return;
  const PhysicsSnapshot& s = *lab.snapshot;
  latch_meters(lab, instrument_moment(lab, &s, s.physicsTime));
  log_gates(lab, s);
}

std::string instruments_reply(const Lab& lab, double time) {
  // A NaN time fails this test and so reads the moment shown, as a negative time does.
  if (time >= 0) return instruments_json(lab.scene, instrument_moment(lab, recorded_at(lab, time), time), lab.meterLatches);
  return instruments_json(lab.scene, instrument_moment(lab, shown_snapshot(lab), shown_time(lab)), lab.meterLatches);
}

int set_control(Lab& lab, int index, double value, bool rebuild) {
  if (index < 0 || std::size_t(index) >= lab.scene.controls.size()) return 0;
  const ControlModel control = lab.scene.controls[std::size_t(index)];
  // The value is tried on a copy, so a refused change leaves the document as it was.
  SceneModel changed = lab.scene;
  const ControlChange change = apply_control_value(changed, control, value);
  if (change.outcome != ControlOutcome::changed) return 0;
  // A world still at time 0 does not count as running; there the scene is applied again or merely
  // stored.
  const bool running = lab.snapshot && lab.snapshot->physicsTime > 0 && lab.adapter && lab.adapter->world;
  if (running) {
    // The world goes first: if it cannot take the change, the document keeps the old value and the
    // two still agree.
    if (!change_running_world(lab, changed, change.target, control.property)) return 0;
    lab.scene = std::move(changed);
    lab.theory.assign(lab.scene.bodies.size(), std::nullopt);  // the run no longer follows them
    return 0;
  }
  if (!rebuild) {
    lab.scene = std::move(changed);
    return 0;
  }
  return apply_scene(lab, std::move(changed)) == kApplied ? 1 : 0;
}

void move_instrument(Lab& lab, int kind, int index, double x, double y) {
  // A page slider can hand over NaN; it never reaches the document.
  if (!std::isfinite(x) || !std::isfinite(y) || index < 0) return;
  // Places are fractions of the view: 1.3 becomes 1 and -0.2 becomes 0.
  const Vector2 place{float(std::clamp(x, 0.0, 1.0)), float(std::clamp(y, 0.0, 1.0))};
  if (kind == 0 && std::size_t(index) < lab.scene.meters.size()) lab.scene.meters[std::size_t(index)].position = place;
  if (kind == 1 && std::size_t(index) < lab.scene.controls.size()) lab.scene.controls[std::size_t(index)].position = place;
}

int instrument_edit(Lab& lab, std::string_view request) {
  auto edited = edit_instrument(lab.scene, request);
  if (!edited.ok()) {
    set_result_text(lab, edited.error());
    return 1;
  }
  // A reading caught under the old condition says nothing about the new one, so the meter may
  // latch afresh.
  if (edited->conditionChanged) lab.meterLatches.forget(*edited->conditionChanged);
  // The -1 asks for the moment shown.
  set_result_json(lab, instruments_reply(lab, -1));
  return 0;
}

void meters_as_recorded(Lab& lab, bool asRecorded) { lab.meterLatches.asRecorded = asRecorded; }

}  // namespace lab
