// Circuit parts in scene documents, and parts made from the standard titles.
#include <gtest/gtest.h>

#include <string>

#include "core/scene/document.h"
#include "core/support/limits.h"
#include "core/scene/circuit_part_codec.h"
#include "domains/circuit/parts.h"

namespace lab {
namespace {

// Returns the decoder's error text for one part, decoded under the path "circuit[0]" so that the
// messages start as they would for the first part of a scene. The text must be valid JSON: the
// EXPECT does not stop the function before parsed is dereferenced.
std::string decode_error(const std::string& element) {
  auto parsed = parse_json(element);
  EXPECT_TRUE(parsed.ok());
  Decoder d;
  CircuitComponent part;
  decode_value(d, *parsed, "circuit[0]", part);
  return d.error();
}

// A bare run of members without outer braces, so that it can be spliced into a larger object after
// a comma.
constexpr const char* kEnds = R"("a":{"x":0,"y":0},"b":{"x":1,"y":0})";

// The kind goes in unquoted, so it must itself be JSON: "{}" gives a part whose kind has no key at
// all.
std::string element(const std::string& kind) {
  return std::string(R"({"id":"X","name":"N","kind":)") + kind + "," + kEnds + "}";
}

TEST(CircuitPartDocument, RefusesMalformedParts) {
  const struct {
    std::string element;
    std::string error;
  } cases[] = {
      {element(R"({"battery":{"emf":6,"internalResistance":0},"wire":{}})"),
       "circuit[0].kind: Invalid number of keys found, expected one."},
      {element("{}"), "circuit[0].kind: Invalid number of keys found, expected one."},
      {element(R"({"transistor":{}})"), "circuit[0].kind: unknown value \"transistor\""},
      {element(R"({"battery":{"emf":6}})"), "circuit[0].kind.battery.internalResistance: missing required member"},
      {element(R"({"led":{"color":"Purple"}})"), "circuit[0].kind.led.color: unknown value \"Purple\""},
      {element(R"({"switchPart":{"closed":1}})"), "circuit[0].kind.switchPart.closed: expected true or false"},
      {R"({"id":"X","name":"N","kind":{"wire":{}},"a":{"x":0,"y":0}})", "circuit[0].b: missing required member"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    // Only the start of the message is compared, so the decoder may add detail after it. A part
    // that decodes without error gives an empty string and fails here.
    EXPECT_EQ(decode_error(c.element).substr(0, c.error.size()), c.error);
  }
}

TEST(CircuitPartDocument, WritesOnlyTheKindsParametersAndAPresentInitialVoltage) {
  // The stray "emf" is no parameter of a capacitor: decoding accepts it, and writing the part
  // drops it.
  auto parsed = parse_json(R"({"id":"X","name":"C","kind":{"capacitor":{"capacitance":0.1,"emf":3}},)" +
                           std::string(kEnds) + R"(,"initialVoltage":2.5})");
  Decoder d;
  CircuitComponent part;
  decode_value(d, *parsed, "", part);
  ASSERT_FALSE(d.failed()) << d.error();
  EXPECT_EQ(
      encode_value(part),
      R"({"a":{"x":0,"y":0},"b":{"x":1,"y":0},"id":"X","initialVoltage":2.5,"kind":{"capacitor":{"capacitance":0.1}},"name":"C"})");
  // An unset voltage leaves the key out altogether rather than writing null.
  part.initialVoltage.reset();
  EXPECT_EQ(encode_value(part).find("initialVoltage"), std::string::npos);
}

TEST(CircuitPartDocument, RefusesMoreThanThePartCap) {
  Json scene = *parse_json(encode_scene(new_scene()));
  Json parts = Json::array();
  // The <= makes one part more than the cap. All of them share the id "X", which decoding accepts,
  // as the last check shows.
  for (std::size_t i = 0; i <= limits::kMaxCircuitParts; ++i) parts.push_back(*parse_json(element(R"({"wire":{}})")));
  scene["circuit"] = parts;
  auto decoded = decode_scene(scene);
  ASSERT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error(), "circuit: more than 128 circuit parts");
  // Back to exactly the cap, which is still allowed.
  parts.erase(parts.size() - 1);
  scene["circuit"] = parts;
  EXPECT_TRUE(decode_scene(scene).ok());
}

TEST(StandardCircuitParts, TakeTheirTitleAndDefaults) {
  const struct {
    const char* title;
    std::string kind;
  } cases[] = {
      {"Wire", R"({"wire":{}})"},
      {"Battery", R"({"battery":{"emf":6,"internalResistance":0}})"},
      {"Resistor", R"({"resistor":{"resistance":10}})"},
      {"Bulb", R"({"bulb":{"resistance":12}})"},
      {"Switch", R"({"switchPart":{"closed":true}})"},
      {"Capacitor", R"({"capacitor":{"capacitance":0.1}})"},
      {"Ammeter", R"({"ammeter":{}})"},
      {"Voltmeter", R"({"voltmeter":{}})"},
      {"Diode", R"({"diode":{"forwardVoltage":0.7}})"},
      {"LED", R"({"led":{"color":"Red"}})"},
      {"Inductor", R"({"inductor":{"inductance":1}})"},
      {"AC Source", R"({"acSource":{"amplitude":6,"frequency":1}})"},
  };
  // Steps through kStandardCircuitParts alongside the table, so the rows must stay in that array's
  // order.
  std::size_t i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(standard_title(kStandardCircuitParts[i++]), c.title);
    auto part = new_circuit_part(c.title, "ID", {1, 2}, {3, 4});
    ASSERT_TRUE(part.ok());
    EXPECT_EQ(part->name, c.title);
    // Even a new capacitor starts with no initial voltage set, rather than with 0.
    EXPECT_FALSE(part->initialVoltage);
    EXPECT_EQ(encode_value(part->kind), c.kind);
  }
  // The title is looked up, and an unknown one comes back as an error that quotes it, not as a
  // default part.
  auto unknown = new_circuit_part("Transistor", "ID", {}, {});
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error(), "Unknown circuit part Transistor.");
}

}  // namespace
}  // namespace lab
