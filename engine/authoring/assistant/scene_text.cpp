// describe_scene: the scene in words, in the order an assistant needs it.
#include "authoring/assistant/scene_text.h"

#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_lines.h"
#include "authoring/assistant/tools.h"

namespace lab::assistant {
namespace {

// The words for circuit parts in the description. The final "part" is reached only by a value
// outside the listed ones.
const char* part_kind(CircuitPartType type) {
  switch (type) {
    case CircuitPartType::wire: return "wire";
    case CircuitPartType::battery: return "battery";
    case CircuitPartType::resistor: return "resistor";
    case CircuitPartType::bulb: return "bulb";
    case CircuitPartType::switchPart: return "switch";
    case CircuitPartType::capacitor: return "capacitor";
    case CircuitPartType::ammeter: return "ammeter";
    case CircuitPartType::voltmeter: return "voltmeter";
    case CircuitPartType::diode: return "diode";
    case CircuitPartType::led: return "led";
    case CircuitPartType::inductor: return "inductor";
    case CircuitPartType::acSource: return "ac_source";
  }
  return "part";
}

// Holds the same words as property_title in reading_tools.cpp. A change has to be made in both, or
// a control is called one thing in describe_scene and another in read_meters.
const char* property_label(ControlProperty property) {
  switch (property) {
    case ControlProperty::mass: return "Mass";
    case ControlProperty::kineticFriction: return "Kinetic μk";
    case ControlProperty::elasticity: return "Elasticity";
    case ControlProperty::charge: return "Charge q";
    case ControlProperty::stiffness: return "Stiffness";
    case ControlProperty::damping: return "Damping";
    case ControlProperty::naturalLength: return "Natural Length";
    case ControlProperty::motorSpeed: return "Motor Speed";
    case ControlProperty::motorTorque: return "Motor Torque";
    case ControlProperty::gravity: return "Gravity g";
    case ControlProperty::variable: return "Variable";
  }
  return "";
}

std::string with_unit(const std::string& value, const std::string& unit) {
  return unit.empty() ? value : value + " " + unit;
}

std::size_t characters(const std::string& text) {
  std::size_t count = 0;
  // Counts UTF-8 characters, not bytes, by leaving out continuation bytes, whose top two bits are
  // 10. "μk" has three bytes, CE BC 6B; BC is skipped, so the count is 2.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

std::string liquid_entry(const LiquidModel& l) {
  const std::string material(enum_text(l.material));
  // A tap is described by its place, direction and speed. Any other form is described as a
  // rectangle with a size and a centre.
  if (l.form == LiquidModel::Form::tap) {
    return l.name + ": a tap of " + material + " at " + pair_text(l.center.x, l.center.y) + ", " + degrees(l.angle) +
           "°, " + num(l.speed) + " m/s";
  }
  return l.name + ": " + material + " " + num(l.width) + " × " + num(l.height) + " m centred at " +
         pair_text(l.center.x, l.center.y);
}

std::string check_entry(const SceneCheck& c) {
  // A check without a time is one for the end of the run, matching the wording of run_checks_tool.
  std::string where = c.time ? "at t = " + num(*c.time) + " s" : "at the end";
  std::string label = c.label && !c.label->empty() ? *c.label + ": " : "";
  return label + where + ", " + c.formula + " = " + with_unit(num(c.expected), c.unit.value_or("")) + " ± " +
         num(c.tolerance);
}

}  // namespace

std::string joined(const std::vector<std::string>& items, const std::string& separator) {
  std::string out;
  // The separator goes before each item except the first, so one item stands alone and an empty
  // list gives an empty string.
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
  return out;
}

void add_section(std::vector<std::string>& lines, const std::string& title, const std::vector<std::string>& entries) {
  // An empty list adds no title either, which lets callers pass every section without testing it
  // first.
  if (entries.empty()) return;
  lines.push_back(title + ":");
  for (const std::string& entry : entries) lines.push_back("- " + entry);
}

// The order of these calls is the order of the sections in the description. A new kind of scene
// object needs its own call here to be listed.
std::vector<std::string> object_sections(const SceneModel& scene) {
  std::vector<std::string> lines;
  // Turns a list into entries by calling line on each item. Both are generic, so a named function
  // such as check_entry fits as well as a lambda.
  auto each = [](const auto& list, auto line) {
    std::vector<std::string> entries;
    for (const auto& item : list) entries.push_back(line(item));
    return entries;
  };
  add_section(lines, "Fields", each(scene.fieldRegions, [](const FieldRegion& f) { return field_line(f); }));
  add_section(lines, "Checks (run_checks runs them)", each(scene.checks, check_entry));
  add_section(lines, "Points", each(scene.points, [&](const BodyPoint& p) {
                return p.name + " on " + body_name(scene, p.body) + " at " + pair_text(p.local.x, p.local.y) + " m";
              }));
  add_section(lines, "Circuit", each(scene.circuit, [](const CircuitComponent& c) {
                return c.name + " (" + part_kind(c.kind.type) + ") from " + pair_text(c.a.x, c.a.y) + " to " +
                       pair_text(c.b.x, c.b.y);
              }));
  add_section(lines, "Optics", each(scene.optics, [](const OpticalElement& e) {
                return e.name + " at " + pair_text(e.center.x, e.center.y) + ", " + degrees(e.angle) + "°";
              }));
  add_section(lines, "Waves", each(scene.waves, [](const WaveObject& w) {
                return w.name + " at " + pair_text(w.center.x, w.center.y);
              }));
  add_section(lines, "Gases", each(scene.gases, [](const GasContainer& g) {
                // A negative count is shown as 0.
                return g.name + ": " + std::to_string(std::max(g.count, 0)) + " molecules, " +
                       num(g.startTemperature) + " K";
              }));
  add_section(lines, "Liquids", each(scene.liquids, liquid_entry));
  add_section(lines, "Rulers", each(scene.rulers, [&](const RulerMeasurement& r) { return ruler_line(scene, r, {}); }));
  add_section(lines, "Protractors", each(scene.protractors, [&](const ProtractorMeasurement& p) {
                return protractor_line(scene, p, {});
              }));
  add_section(lines, "Variables", each(scene.variables, [](const SceneVariable& v) {
                return v.name + " = " + with_unit(num(v.value), v.unit);
              }));
  add_section(lines, "Meters", each(scene.meters, [](const MeterModel& m) {
                // The same precedence as in read_meters_tool: label, then formula, then quantity.
                // Only the name is listed here; the readings come from that tool.
                if (m.label && !m.label->empty()) return *m.label;
                return m.quantity == "Formula" && m.formula ? *m.formula : m.quantity;
              }));
  add_section(lines, "Controls", each(scene.controls, [](const ControlModel& c) {
                return c.label && !c.label->empty() ? *c.label : std::string(property_label(c.property));
              }));
  return lines;
}

std::string unit_scale_text(const UnitScale& u) {
  return "UnitScale(length: " + shortest(u.length) + ", time: " + shortest(u.time) + ", mass: " + shortest(u.mass) + ")";
}

// Builds the text from the general to the particular: heading, units, physics model, bodies with
// their connections and forces, the view, the other objects, then the exercise and the texts.
// Parts the scene lacks are mostly left out, so a small scene gives a short answer.
std::string describe_scene_text(const LabView& lab) {
  const SceneModel& scene = lab.scene;
  const WorldSettings& world = scene.worldSettings;
  double t = lab.time();
  std::vector<std::string> lines{"Scene \"" + scene.metadata.title + "\": gravity (" + shortest(world.gravity.x) +
                                 ", " + shortest(world.gravity.y) + ") m/s², t = " + num(t) + " s."};
  // The line appears only if a scale is set and at least one factor differs from 1. Factors of 1,
  // 1 and 1 change nothing and are not mentioned.
  if (const auto& u = world.unitScale; u && (u->length != 1 || u->time != 1 || u->mass != 1)) {
    lines.push_back("Units for the engine: " + unit_scale_text(*u) + " (values below are SI).");
  }
  // The range-for keeps the returned vector alive until the loop ends, so its strings can be moved
  // out. The object sections below are added the same way.
  for (std::string& line : physics_model_lines(scene)) lines.push_back(std::move(line));

  std::vector<std::string> bodies, connections, forces;
  // The loops go by index because the line functions take a position in the scene's list, not the
  // object.
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) bodies.push_back(body_line(scene, i));
  for (std::size_t i = 0; i < scene.joints.size(); ++i) connections.push_back(connection_line(scene, i));
  for (std::size_t i = 0; i < scene.forces.size(); ++i) forces.push_back(force_line(scene, i));
  // Bodies are the one list whose absence is stated; add_section would otherwise pass over it in
  // silence.
  if (bodies.empty()) lines.push_back("No bodies.");
  add_section(lines, "Bodies", bodies);
  add_section(lines, "Connections", connections);
  add_section(lines, "Forces", forces);
  add_section(lines, "Touching at the start (the friction the engine uses)", touching_lines(scene, lab.adapter));

  const ViewSettings& view = scene.viewSettings;
  // An empty id counts as no reference body. The graphs follow the reference only when
  // graphsFromReference is set to true; unset, they are described as taken from the ground.
  if (view.referenceBodyID && !view.referenceBodyID->empty()) {
    lines.push_back("Seen from " + body_name(scene, *view.referenceBodyID) +
                    ": the view moves with it, velocities are relative to it" +
                    (view.graphsFromReference.value_or(false) ? ", and so are the graphs." : "; the graphs are from the ground."));
  }
  for (std::string& line : object_sections(scene)) lines.push_back(std::move(line));

  if (scene.exercise) lines.push_back("Exercise: " + scene.exercise->question);
  if (scene.lesson) {
    lines.push_back("Lesson \"" + scene.lesson->title + "\" of " + std::to_string(scene.lesson->steps.size()) + " steps.");
  }
  if (world.stopCondition && !world.stopCondition->empty()) lines.push_back("The run stops when " + *world.stopCondition + ".");
  if (scene.problem && !scene.problem->empty()) {
    // Only the length of the statement is given, as with the solution card below, whereas the
    // exercise question above is written out in full.
    lines.push_back("Statement shown (" + std::to_string(characters(*scene.problem)) + " characters).");
  }
  if (scene.solution && !scene.solution->empty()) {
    lines.push_back("Solution card shown (" + std::to_string(characters(*scene.solution)) + " characters).");
  }
  return joined(lines, "\n");
}

Result<ToolAnswer> describe_scene_tool(ArgumentReader&, const AssistantCall&, const LabView& lab) {
  return text_answer(describe_scene_text(lab));
}

}  // namespace lab::assistant
