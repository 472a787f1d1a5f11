/*
 * Applies one JSON request to one meter or control of the scene. edit_instrument parses the text,
 * chooses by which index is present (the meter when both are), reads the fields into a request
 * struct of optionals, and checks decoding and index before it touches anything. edit_meter can
 * still fail on a formula, so it works on a copy; edit_control has no failing step and edits in
 * place. Fields left out keep their values, and an unknown style, action or property text is
 * ignored.
 */
#include "domains/instruments/instrument_edit.h"

#include "core/formula/formula.h"
#include "core/json/reader.h"
#include "core/scene/enum_texts.h"
#include "domains/instruments/control_properties.h"

namespace lab {

namespace {

const char* const kUnreadable = "Δεν διαβάστηκε η ρύθμιση.";
const char* const kNoMeter = "Δεν υπάρχει αυτός ο μετρητής.";
const char* const kNoControl = "Δεν υπάρχει αυτός ο ολισθητής.";

std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  // At least one character is not a space here, so the second search succeeds: "  v " has its
  // first and last at 2, giving a length of 1.
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// A trimmed text sets the member; an empty one removes it.
void set_text(std::optional<std::string>& member, const std::optional<std::string>& given) {
  // A field left out leaves the member alone, which is not the same as a blank text, which clears
  // it.
  if (!given) return;
  std::string text = trimmed(*given);
  if (text.empty()) {
    member.reset();
  } else {
    member = std::move(text);
  }
}

// Every field is optional so that one left out can be told from one given. The style stays a text
// here, so an unknown name does not count as a decoding failure.
struct MeterRequest {
  std::optional<std::string> style, quantity, formula, label, unit, condition;
  std::optional<float> minimum, maximum;
};

struct ControlRequest {
  std::optional<std::string> style, label, action, property;
  std::optional<float> minimum, maximum;
};

// A formula or condition that is given must read; the error is the message.
std::optional<std::string> formula_problem(const std::optional<std::string>& given) {
  // Blank text passes without compiling, because set_text takes it as a removal.
  if (!given || trimmed(*given).empty()) return std::nullopt;
  FormulaResult r = compile_formula(trimmed(*given));
  if (r.ok()) return std::nullopt;
  return describe_formula_error(r.error());
}

Result<InstrumentEdited> edit_meter(MeterModel& meter, const MeterRequest& q) {
  // The formula is checked before the condition, so its message is the one returned when neither
  // compiles.
  for (const auto* text : {&q.formula, &q.condition}) {
    if (auto problem = formula_problem(*text)) return Error{*problem};
  }
  MeterModel next = meter;
  if (q.style) {
    if (auto style = enum_from_text<MeterStyle>(*q.style)) next.style = *style;
  }
  // A blank quantity is ignored, while a blank label, unit, formula or condition clears its
  // member.
  if (q.quantity && !trimmed(*q.quantity).empty()) next.quantity = trimmed(*q.quantity);
  set_text(next.formula, q.formula);
  set_text(next.label, q.label);
  set_text(next.unit, q.unit);
  set_text(next.condition, q.condition);
  if (q.minimum) next.minimum = q.minimum;
  if (q.maximum) next.maximum = q.maximum;
  InstrumentEdited edited;
  // Must come before the move, while meter still holds the old condition. The new one is already
  // trimmed, so the same condition sent with spaces around it is not reported as changed.
  if (next.condition != meter.condition) edited.conditionChanged = meter.id;
  meter = std::move(next);
  return edited;
}

void edit_control(const SceneModel& scene, ControlModel& control, const ControlRequest& q) {
  if (q.style) {
    if (auto style = enum_from_text<ControlStyle>(*q.style)) control.style = *style;
  }
  set_text(control.label, q.label);
  if (q.action) {
    if (auto action = enum_from_text<ControlAction>(*q.action)) control.action = *action;
  }
  if (q.property) {
    const auto property = enum_from_text<ControlProperty>(*q.property);
    // Only a different property resets the range; sending the current one again keeps limits set
    // by hand.
    if (property && *property != control.property) {
      control.property = *property;
      const ControlRange range = default_range(scene, find_target(scene, control.target), *property);
      control.minimum = range.minimum;
      control.maximum = range.maximum;
    }
  }
  // Applied after the property's default range, so limits in the same request win: a new property
  // with a maximum of 5 keeps the default minimum and gets 5 on top.
  if (q.minimum) control.minimum = *q.minimum;
  if (q.maximum) control.maximum = *q.maximum;
}

template <typename T>
bool in_range(const std::vector<T>& items, int index) {
  return index >= 0 && std::size_t(index) < items.size();
}

}  // namespace

Result<InstrumentEdited> edit_instrument(SceneModel& scene, std::string_view request) {
  auto parsed = parse_json(request);
  if (!parsed.ok() || !parsed->is_object()) return Error{kUnreadable};
  Decoder d;
  ObjectReader r(d, *parsed, "");
  std::optional<int> meter, control;
  r.optional("meter", meter);
  r.optional("control", control);
  if (meter) {
    MeterRequest q;
    r.optional("style", q.style);
    r.optional("quantity", q.quantity);
    r.optional("formula", q.formula);
    r.optional("label", q.label);
    r.optional("unit", q.unit);
    r.optional("condition", q.condition);
    r.optional("minimum", q.minimum);
    r.optional("maximum", q.maximum);
    // The reads above note their problems in d instead of returning them, so this one test covers
    // all the fields and both indexes.
    if (d.failed()) return Error{kUnreadable};
    if (!in_range(scene.meters, *meter)) return Error{kNoMeter};
    return edit_meter(scene.meters[std::size_t(*meter)], q);
  }
  if (control) {
    ControlRequest q;
    r.optional("style", q.style);
    r.optional("label", q.label);
    r.optional("action", q.action);
    r.optional("property", q.property);
    r.optional("minimum", q.minimum);
    r.optional("maximum", q.maximum);
    if (d.failed()) return Error{kUnreadable};
    if (!in_range(scene.controls, *control)) return Error{kNoControl};
    edit_control(scene, scene.controls[std::size_t(*control)], q);
    return InstrumentEdited{};
  }
  return Error{kUnreadable};
}

}  // namespace lab
