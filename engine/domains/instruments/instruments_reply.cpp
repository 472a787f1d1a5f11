/*
 * Builds the JSON reply from two sources: the document gives names, units, choices, limits and the
 * controls' values, while the moment gives meter readings, force arrows and label values. Each
 * meter and control has its target looked up by id in the document, and a target not found comes
 * out as kind none. Optional results are tested before their key is written.
 */
#include "domains/instruments/instruments_reply.h"

#include "core/json/writer.h"
#include "core/scene/enum_texts.h"
#include "domains/instruments/control_properties.h"
#include "domains/instruments/live_labels.h"
#include "domains/instruments/meter_choices.h"
#include "domains/instruments/meter_reading.h"

namespace lab {

namespace {

// The index is used unchecked, so t must come from find_target on this same scene.
std::optional<std::string> target_name(const SceneModel& scene, SceneTarget t) {
  switch (t.kind) {
    case SceneTarget::Kind::body: return scene.bodies[t.index].name;
    case SceneTarget::Kind::point: return scene.points[t.index].name;
    case SceneTarget::Kind::joint: return scene.joints[t.index].name;
    case SceneTarget::Kind::variable: return scene.variables[t.index].name;
    case SceneTarget::Kind::none: return std::nullopt;
  }
  return std::nullopt;
}

std::string texts(const std::vector<std::string>& items) {
  return json_array(items, [](const std::string& s) { return json_string(s); });
}

std::string meter_json(const SceneModel& document, const MeterModel& m, const InstrumentMoment& at,
                       const MeterLatches& latches) {
  const SceneTarget target = find_target(document, m.target);
  JsonObject o;
  o.text("label", m.label)
      .text("target", target_name(document, target))
      .text("quantity", m.quantity)
      .text("unit", meter_unit(m, document))
      .text("style", enum_text(m.style))
      .f32("minimum", m.minimum)
      .f32("maximum", m.maximum)
      .raw("position", pair_f32(m.position.x, m.position.y))
      .text("formula", m.formula)
      .text("ownUnit", m.unit)
      .text("condition", m.condition);
  // The key is left out when there is no reading, so a missing value cannot be mistaken for 0.
  if (const auto value = meter_value(m, at)) o.f64("value", *value);
  // A meter without a target gets no choices key. A control gets one in any case, since without a
  // target it still offers gravity.
  if (target.kind != SceneTarget::Kind::none) o.raw("choices", texts(meter_choices(document, target)));
  // Both tests are needed: there may be no catch to show at this time, and a catch may carry no
  // value.
  if (const Catch* c = latches.shown(m.id, at.time); c && c->value) o.f64("caught", *c->value);
  return o.str();
}

std::string control_json(const SceneModel& document, const ControlModel& c) {
  const SceneTarget target = find_target(document, c.target);
  std::vector<std::string> choices;
  for (ControlProperty p : properties_offered(document, target)) choices.emplace_back(enum_text(p));
  JsonObject o;
  // A control that stores no style is reported as a slider, and one that stores no action as
  // switchOnOff.
  o.text("label", c.label)
      .text("target", target_name(document, target))
      .text("property", enum_text(c.property))
      .f32("minimum", c.minimum)
      .f32("maximum", c.maximum)
      .text("unit", control_unit(document, c))
      .text("style", enum_text(c.style.value_or(ControlStyle::slider)))
      .text("action", enum_text(c.action.value_or(ControlAction::switchOnOff)))
      .raw("position", pair_f32(c.position.x, c.position.y))
      .raw("choices", texts(choices));
  // Read from the document, not from the snapshot, so it is the value as edited.
  if (const auto value = present_value(document, target, c.property)) o.f64("value", *value);
  if (c.property == ControlProperty::variable && target.kind == SceneTarget::Kind::variable) {
    o.text("variable", document.variables[target.index].name);
  }
  return o.str();
}

std::string forces_json(const SceneModel& document, const PhysicsSnapshot* s) {
  std::vector<const ForceArrow*> arrows;
  if (s) {
    for (const ForceArrow& a : s->forceArrows) {
      // Arrows whose model is negative or past the end of the document's forces are dropped here,
      // because the name lookup below indexes the forces without a check. Without a snapshot the
      // array is empty.
      if (a.model >= 0 && std::size_t(a.model) < document.forces.size()) arrows.push_back(&a);
    }
  }
  return json_array(arrows, [&](const ForceArrow* a) {
    return JsonObject()
        .text("name", document.forces[std::size_t(a->model)].name)
        .raw("point", pair_f32(a->point.x, a->point.y))
        .raw("force", pair_f32(a->force.x, a->force.y))
        .str();
  });
}

}  // namespace

std::string instruments_json(const SceneModel& document, const InstrumentMoment& at, const MeterLatches& latches) {
  const auto& format = document.viewSettings.numberFormat;
  std::vector<std::string> labels;
  // One label per annotation, in the document's order, so a label belongs to the annotation at the
  // same position.
  for (const AnnotationModel& a : document.annotations) labels.push_back(live_label(a.text, at, format));
  return JsonObject()
      .raw("meters", json_array(document.meters, [&](const MeterModel& m) { return meter_json(document, m, at, latches); }))
      .raw("controls", json_array(document.controls, [&](const ControlModel& c) { return control_json(document, c); }))
      .raw("forces", forces_json(document, at.snapshot))
      .raw("labels", texts(labels))
      .str();
}

}  // namespace lab
