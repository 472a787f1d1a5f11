/*
 * Converts circuit parts between their document form and the model. A part's kind is an object
 * with a single key, the part type, whose value holds just the parameters of that type. Reading
 * goes from the list to each component and from there to its kind; writing builds the inner object
 * first and wraps it outward. The enum tables serve both directions, and the two switches over the
 * part type must name the same parameters, or a written part would not read back.
 */
#include "core/scene/circuit_part_codec.h"

#include <string_view>
#include <utility>

#include "core/json/writer.h"
#include "core/support/limits.h"

namespace lab {

// These texts are the document's spelling, capitalised unlike the part types below, so changing
// one makes existing documents unreadable.
template <>
struct EnumTexts<LEDColor> {
  static constexpr std::pair<LEDColor, std::string_view> cases[] = {
      {LEDColor::red, "Red"}, {LEDColor::yellow, "Yellow"}, {LEDColor::green, "Green"}, {LEDColor::blue, "Blue"}};
};

// The case keys of "kind".
template <>
struct EnumTexts<CircuitPartType> {
  // Each text is both the key accepted on reading and the key written. A part type without a row
  // here cannot be read.
  static constexpr std::pair<CircuitPartType, std::string_view> cases[] = {{CircuitPartType::wire, "wire"},
                                                                           {CircuitPartType::battery, "battery"},
                                                                           {CircuitPartType::resistor, "resistor"},
                                                                           {CircuitPartType::bulb, "bulb"},
                                                                           {CircuitPartType::switchPart, "switchPart"},
                                                                           {CircuitPartType::capacitor, "capacitor"},
                                                                           {CircuitPartType::ammeter, "ammeter"},
                                                                           {CircuitPartType::voltmeter, "voltmeter"},
                                                                           {CircuitPartType::diode, "diode"},
                                                                           {CircuitPartType::led, "led"},
                                                                           {CircuitPartType::inductor, "inductor"},
                                                                           {CircuitPartType::acSource, "acSource"}};
};

// Defined with the other scene records.
void decode_value(Decoder& d, const Json& j, const std::string& path, Vector2& out);

// For {"battery": {"emf": 9, "internalResistance": 1}} the key is "battery" and params is the
// inner object. An unreadable or unknown key returns before the output is touched.
void decode_value(Decoder& d, const Json& j, const std::string& path, CircuitKind& out) {
  std::string key;
  const Json* params = nullptr;
  if (!read_one_key(d, j, path, key, params)) return;
  auto type = enum_from_text<CircuitPartType>(key);
  if (!type) {
    std::vector<std::string_view> names;
    // The names come from the table, so the message lists exactly the keys that are accepted.
    for (const auto& c : EnumTexts<CircuitPartType>::cases) names.push_back(c.second);
    return fail_unknown_case(d, path, key, names);
  }
  // Starting afresh keeps parameters of an earlier type from surviving: a battery read over as a
  // resistor has no emf left from before. Parameters the new type does not use stay at their
  // defaults.
  out = CircuitKind{};
  out.type = *type;
  ObjectReader r(d, *params, member_path(path, key));
  switch (out.type) {
    case CircuitPartType::battery:
      r.required("emf", out.emf);
      r.required("internalResistance", out.internalResistance);
      break;
    case CircuitPartType::resistor:
    case CircuitPartType::bulb: r.required("resistance", out.resistance); break;
    case CircuitPartType::switchPart: r.required("closed", out.closed); break;
    case CircuitPartType::capacitor: r.required("capacitance", out.capacitance); break;
    case CircuitPartType::diode: r.required("forwardVoltage", out.forwardVoltage); break;
    case CircuitPartType::led: r.required("color", out.color); break;
    case CircuitPartType::inductor: r.required("inductance", out.inductance); break;
    case CircuitPartType::acSource:
      r.required("amplitude", out.amplitude);
      r.required("frequency", out.frequency);
      break;
    // These types have no parameters, so nothing is read from their inner object.
    case CircuitPartType::wire:
    case CircuitPartType::ammeter:
    case CircuitPartType::voltmeter: break;
  }
}

void decode_value(Decoder& d, const Json& j, const std::string& path, CircuitComponent& out) {
  ObjectReader r(d, j, path);
  r.required("id", out.id);
  r.required("name", out.name);
  r.required("kind", out.kind);
  r.required("a", out.a);
  r.required("b", out.b);
  // May be missing on reading, although the encoder below writes it for every part.
  r.optional("initialVoltage", out.initialVoltage);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, std::vector<CircuitComponent>& out) {
  if (d.failed()) return;
  if (!j.is_array()) return d.fail(path, "expected an array");
  // Checked before the resize, so an oversized list is refused without storage being made for its
  // parts.
  if (j.size() > limits::kMaxCircuitParts) {
    return d.fail(path, "more than " + std::to_string(limits::kMaxCircuitParts) + " circuit parts");
  }
  // Clearing first makes the resize build new elements. Otherwise a reused one could keep an old
  // initial voltage where the document gives none.
  out.clear();
  out.resize(j.size());
  // Stops at the first failure; the parts after it stay at their defaults.
  for (std::size_t i = 0; i < j.size() && !d.failed(); ++i) decode_value(d, j[i], index_path(path, i), out[i]);
}

// The inverse of the kind's reader: a closed switch becomes {"switchPart": {"closed": true}}, and
// a wire gets an inner object without members.
std::string encode_value(const CircuitKind& k) {
  JsonObject p;
  switch (k.type) {
    case CircuitPartType::battery: p.f64("emf", k.emf).f64("internalResistance", k.internalResistance); break;
    case CircuitPartType::resistor:
    case CircuitPartType::bulb: p.f64("resistance", k.resistance); break;
    case CircuitPartType::switchPart: p.boolean("closed", k.closed); break;
    case CircuitPartType::capacitor: p.f64("capacitance", k.capacitance); break;
    case CircuitPartType::diode: p.f64("forwardVoltage", k.forwardVoltage); break;
    case CircuitPartType::led: p.text("color", enum_text(k.color)); break;
    case CircuitPartType::inductor: p.f64("inductance", k.inductance); break;
    case CircuitPartType::acSource: p.f64("amplitude", k.amplitude).f64("frequency", k.frequency); break;
    case CircuitPartType::wire:
    case CircuitPartType::ammeter:
    case CircuitPartType::voltmeter: break;
  }
  // The inner object is already JSON text, so it goes in raw; as text it would become a quoted
  // string.
  return JsonObject().raw(enum_text(k.type), std::move(p).str()).str();
}

namespace {

// Coordinates are written in single precision, the electrical values in double.
std::string point(const Vector2& v) { return JsonObject().f32("x", v.x).f32("y", v.y).str(); }

}  // namespace

std::string encode_value(const CircuitComponent& part) {
  return JsonObject()
      .text("id", part.id)
      .text("name", part.name)
      .raw("kind", encode_value(part.kind))
      .raw("a", point(part.a))
      .raw("b", point(part.b))
      .f64("initialVoltage", part.initialVoltage)
      .str();
}

}  // namespace lab
