// The tools that read the lab as it stands: read_state, read_meters,
// read_circuit and trace_optics.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_lines.h"
#include "authoring/assistant/scene_text.h"
#include "authoring/assistant/tools.h"
#include "core/description/body_geometry.h"
#include "core/world/units.h"
#include "domains/optics/spectra.h"
#include "domains/optics/tracer.h"

namespace lab::assistant {
namespace {

// Each component is converted to SI first and the speed is taken from the converted pair, so
// components 3 and 4 give speed 5. The narrowing to float comes before shortest, which therefore
// sees float values and not the digits a double conversion adds.
std::string velocity_text(const Scale& scale, const b2Vec2& v) {
  float vx = float(scale.to_si(v.x, dim::velocity)), vy = float(scale.to_si(v.y, dim::velocity));
  return "(" + shortest(vx) + ", " + shortest(vy) + ") m/s, speed " + shortest(float(std::hypot(double(vx), vy))) +
         " m/s";
}

std::string impact_text(const SceneModel& scene, const Scale& scale, const ImpactRecord& impact) {
  std::string text = "; last impact at t = " + shortest(scale.to_si(impact.time, dim::time)) + " s";
  // The other body is held as an index into scene.bodies. A negative or too large index leaves out
  // the "with" part, and the rest of the impact is still reported.
  if (impact.otherBody >= 0 && std::size_t(impact.otherBody) < scene.bodies.size()) {
    text += " with " + scene.bodies[std::size_t(impact.otherBody)].name;
  }
  text += ", closing at " + shortest(float(scale.to_si(impact.speed, dim::velocity))) + " m/s along the normal";
  text += "; v just before " + velocity_text(scale, impact.velocityBefore);
  text += ", just after " + velocity_text(scale, impact.velocityAfter);
  return text;
}

// Body poses of the snapshot, in SI.
PoseOf snapshot_poses(const LabView& lab) {
  // The returned function holds a reference to lab, so it must not outlive it. Each call searches
  // the snapshot again and gives nullopt when there is no snapshot or the id is not in it.
  return [&lab](const UniqueID& id) -> std::optional<BodyPose> {
    if (!lab.snapshot) return std::nullopt;
    Scale scale = lab.scale();
    for (const BodySnapshot& b : lab.snapshot->bodies) {
      // The position is converted to metres; the angle goes through as it is, since radians need
      // no scale.
      if (b.id == id) return BodyPose{scale.to_si(b.position.x, dim::length), scale.to_si(b.position.y, dim::length), b.angle};
    }
    return std::nullopt;
  };
}

// The value a control sets, as it stands in the scene, with its unit.
std::string control_target(const SceneModel& scene, const ControlModel& c, const std::string& label) {
  // The lambda is called on the spot, so body is a pointer into the scene, or null when the
  // control has no target or the id belongs to no body. The joint below is found in the same way.
  auto body = [&]() -> const BodyModel* {
    for (const BodyModel& b : scene.bodies) {
      if (c.target && b.id == *c.target) return &b;
    }
    return nullptr;
  }();
  auto joint = [&]() -> const JointModel* {
    for (const JointModel& j : scene.joints) {
      if (c.target && j.id == *c.target) return &j;
    }
    return nullptr;
  }();
  // With a global property such as gravity there may be neither body nor joint, and the text then
  // starts directly with the label.
  std::string owner = body ? body->name + " " : joint ? joint->name + " " : "";
  auto value = [&](double v, const char* unit) {
    std::string text = owner + label + " = " + num(v);
    // An empty unit, as for friction and elasticity, adds no trailing space.
    return *unit ? text + " " + unit : text;
  };
  // A case whose body, joint or variable was not found breaks out to the last return, so the line
  // then has a name but no value.
  switch (c.property) {
    case ControlProperty::mass:
      // Mass is not read from a field but worked out from the shape: an area of 0.5 with density 2
      // gives 1 kg.
      if (body) return value(body_area(*body).area * body->material.density, "kg");
      break;
    case ControlProperty::kineticFriction:
      if (body) return value(body->material.friction, "");
      break;
    case ControlProperty::elasticity:
      if (body) return value(body->material.restitution, "");
      break;
    case ControlProperty::charge:
      // The factor turns coulombs into microcoulombs, so 2e-6 reads as 2 μC, and an unset charge
      // reads as 0.
      if (body) return value(body->charge.value_or(0) * 1e6, "μC");
      break;
    case ControlProperty::stiffness:
      // An unset stiffness reads as 50 and a negative one as 0. Damping below follows the same
      // pattern with 5 as its default.
      if (joint) return value(std::max(0.0f, joint->stiffness.value_or(50)), "N/m");
      break;
    case ControlProperty::damping:
      if (joint) return value(std::max(0.0f, joint->damping.value_or(5)), "N·s/m");
      break;
    case ControlProperty::naturalLength:
      if (joint) {
        // Without a set rest length, the distance between the two stored anchors is used: anchors
        // (0, 0) and (3, 4) give 5 m.
        double length = joint->restLength ? double(*joint->restLength)
                                          : std::hypot(double(joint->anchorB.x) - joint->anchorA.x,
                                                       double(joint->anchorB.y) - joint->anchorA.y);
        return value(length, "m");
      }
      break;
    case ControlProperty::motorSpeed:
      // The default depends on the joint type: 0.5 for an actuator, and for the others π, which is
      // half a turn a second.
      if (joint) return value(joint->motorSpeed.value_or(joint->type == JointType::actuator ? 0.5f : 3.14159265f), "rad/s");
      break;
    case ControlProperty::motorTorque:
      if (joint) return value(joint->type == JointType::actuator ? joint->maxMotorForce.value_or(0) : joint->motorTorque.value_or(0), "N·m");
      break;
    case ControlProperty::gravity:
      // Only the size of gravity is given, so (0, -9.8) reads as 9.8 and its direction is lost.
      return value(std::hypot(double(scene.worldSettings.gravity.x), scene.worldSettings.gravity.y), "m/s²");
    case ControlProperty::variable:
      for (const SceneVariable& v : scene.variables) {
        // A variable may be targeted by its id or by its name, and the first match in scene order
        // is used.
        if (c.target && (v.id == *c.target || v.name == *c.target)) {
          return "Variable " + v.name + " = " + num(v.value) + (v.unit.empty() ? "" : " " + v.unit);
        }
      }
      break;
  }
  return owner + label;
}

// Serves twice in read_meters_tool: as the line's label when the control has none, and as the name
// of the value in control_target. The empty return is for a value outside the listed ones.
const char* property_title(ControlProperty p) {
  switch (p) {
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

std::string lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, and a plain char may be negative
  // for non-ASCII bytes, hence the cast to unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

Result<ToolAnswer> read_state_tool(ArgumentReader&, const AssistantCall& call, const LabView& lab) {
  // Having no state is an ordinary text answer and not an Error.
  if (!lab.adapter || !lab.snapshot) return text_answer("No state yet.");
  const Scale scale = lab.scale();
  const SceneModel& scene = lab.scene;
  std::vector<std::string> lines{"t = " + num(lab.time()) + " s " + (call.running ? "(running)" : "(paused)")};
  for (const BodySnapshot& b : lab.snapshot->bodies) {
    // Snapshot bodies are tied to the scene by index, which supplies the name. An entry whose
    // index is outside scene.bodies is skipped.
    if (b.index < 0 || std::size_t(b.index) >= scene.bodies.size()) continue;
    std::string line = scene.bodies[std::size_t(b.index)].name + ": x " + num(scale.to_si(b.position.x, dim::length)) +
                       ", y " + num(scale.to_si(b.position.y, dim::length)) + " m; v " +
                       pair_text(scale.to_si(b.velocity.x, dim::velocity), scale.to_si(b.velocity.y, dim::velocity)) +
                       " m/s";
    // A fixed body is hit; the body that moved into it reports the impact.
    if (b.lastImpact && b.dynamic) line += impact_text(scene, scale, *b.lastImpact);
    lines.push_back(line);
  }
  // Rulers and protractors are measured with the snapshot's poses, so their ends follow the bodies
  // as they now stand. The lists in object_sections pass an empty pose function instead.
  PoseOf poses = snapshot_poses(lab);
  for (const RulerMeasurement& r : scene.rulers) lines.push_back(ruler_line(scene, r, poses));
  for (const ProtractorMeasurement& p : scene.protractors) lines.push_back(protractor_line(scene, p, poses));
  return text_answer(joined(lines, "\n"));
}

Result<ToolAnswer> read_meters_tool(ArgumentReader&, const AssistantCall&, const LabView& lab) {
  const SceneModel& scene = lab.scene;
  std::string first = "t = " + num(lab.time()) + " s.";
  if (scene.meters.empty() && scene.controls.empty() && scene.variables.empty()) {
    return text_answer(first + " No meters, controls or variables; add_meter puts one on the canvas.");
  }
  std::vector<std::string> lines{first};
  // The position in scene.meters is what meter_reading takes, so the loop must keep the scene's
  // order and numbering.
  for (std::size_t i = 0; i < scene.meters.size(); ++i) {
    const MeterModel& m = scene.meters[i];
    // A meter counts as a formula meter only when the formula itself is present; otherwise the
    // word "Formula" is printed like any other quantity.
    bool formula = m.quantity == "Formula" && m.formula;
    std::string measures = formula ? *m.formula : (m.target ? body_name(scene, *m.target) + " " : "") + m.quantity;
    // A non-empty label comes first, then the formula, then the quantity. The measured thing is
    // printed after it in any case, so a custom label does not hide what the meter shows.
    std::string label = m.label && !m.label->empty() ? *m.label : formula ? *m.formula : m.quantity;
    MeterReading reading = lab.services.meter_reading(i);
    std::string value = "no reading";
    if (reading.value) value = num(*reading.value) + (reading.unit.empty() ? "" : " " + reading.unit);
    lines.push_back(label + " · " + measures + ": " + value);
  }
  for (const ControlModel& c : scene.controls) {
    std::string title = property_title(c.property);
    std::string label = c.label && !c.label->empty() ? *c.label : title;
    // The title is passed on even when a custom label leads the line: a control labelled Grip on a
    // body named Block reads "Grip: Block Kinetic μk = …".
    lines.push_back(label + ": " + control_target(scene, c, title));
  }
  for (const SceneVariable& v : scene.variables) {
    lines.push_back("Variable " + v.name + " = " + num(v.value) + (v.unit.empty() ? "" : " " + v.unit));
  }
  return text_answer(joined(lines, "\n"));
}

Result<ToolAnswer> read_circuit_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  std::optional<double> time;
  arguments.optional("time", time);
  if (arguments.failed()) return Error{arguments.error()};
  const SceneModel& scene = lab.scene;
  if (scene.circuit.empty()) return text_answer("The scene has no circuit.");
  // At the clock, the running circuit (with its switches as they now are);
  // at another time, the circuit solved afresh from its start.
  std::optional<CircuitSimulator> fresh;
  const CircuitSimulator* simulator = nullptr;
  // A negative time is raised to 0, and a missing one becomes the lab's clock.
  double t = std::max(0.0, time.value_or(lab.time()));
  // The running circuit is used only when no time was asked for. Giving a time, even one equal to
  // the clock, solves the circuit afresh, without the switch changes made during the run.
  if (!time && lab.circuit && lab.circuit->simulator()) {
    simulator = &*lab.circuit->simulator();
    // The time is taken over from the simulator, so the heading names the moment its solution
    // belongs to.
    t = simulator->time();
  } else {
    // The simulator pointer is set to this local object, which is why fresh is declared outside
    // the branch: it must live until the last line is built.
    fresh.emplace(scene.circuit, CircuitCarry{}, 0.0);
    fresh->advance_to(t);
    simulator = &*fresh;
  }
  const CircuitSolution& solution = simulator->solution();
  std::vector<std::string> lines{"Circuit at t = " + num(t) +
                                 " s (V = Va − Vb from 'from' to 'to', I from 'from' to 'to'):"};
  const auto& parts = simulator->parts();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Voltages and currents are matched to parts by position. A part beyond the end of either list
    // is shown with 0 rather than read out of range.
    double v = i < solution.voltage.size() ? solution.voltage[i] : 0;
    double current = i < solution.current.size() ? solution.current[i] : 0;
    // Voltage and current are counted in the same direction, so a positive product is power the
    // part takes up: 6 V and 0.5 A give 3 W. A negative one is power it gives out.
    lines.push_back(parts[i].name + ": V = " + num(v) + " V, I = " + num(current) + " A, P = " + num(v * current) + " W");
  }
  if (solution.shortCircuit) lines.push_back("Short circuit!");
  if (!solution.overloadedLEDs.empty()) lines.push_back("An LED carries more than 30 mA.");
  return text_answer(joined(lines, "\n"));
}

Result<ToolAnswer> trace_optics_tool(ArgumentReader&, const AssistantCall&, const LabView& lab) {
  // Tracing uses the separate optics scene when the lab has one. The element lines at the end go
  // through lab.scene instead, so names and focal lengths come from the document.
  const SceneModel& traced = lab.opticsScene ? *lab.opticsScene : lab.scene;
  if (traced.optics.empty()) return text_answer("The scene has no optics.");
  std::vector<LightBody> none;
  // Without light bodies the tracer gets the empty list, so only the optical elements take part.
  // That list is a local of the function and stays alive while the tracer is in use.
  OpticsTracer tracer(traced.optics, lab.lightBodies ? *lab.lightBodies : none, max_segment_length(traced));
  TraceResult result = tracer.trace();
  const Scale scale = lab.scale();
  std::size_t leaving = std::count_if(result.segments.begin(), result.segments.end(),
                                      [](const TraceSegment& s) { return s.escapes; });
  std::vector<std::string> lines{std::to_string(result.segments.size()) + " ray segments; " + std::to_string(leaving) +
                                 " leave the scene."};
  if (result.hits.empty()) {
    lines.push_back("No ray reaches a screen.");
  } else {
    lines.push_back("Rays reach screens at:");
    for (const ScreenHit& hit : result.hits) {
      // Hit points come in the engine's units and are converted to metres here, while the
      // wavelength is printed unconverted.
      lines.push_back("- (" + fixed(scale.to_si(hit.point.x, dim::length), 3) + ", " +
                      fixed(scale.to_si(hit.point.y, dim::length), 3) + ") m, " +
                      fixed(hit.wavelength, 0) + " nm");
    }
  }
  for (const OpticalElement& e : lab.scene.optics) {
    // Lamps without a spectrum match none of the branches and add no line.
    if (e.kind == OpticsKind::lamp && e.spectrum) {
      std::vector<std::string> waves;
      for (const SpectralLine& line : spectrum_lines(*e.spectrum)) waves.push_back(fixed(line.wavelength, 1));
      lines.push_back(e.name + ": the lines of " + lower(enum_text(*e.spectrum)) + " at " + joined(waves, ", ") + " nm.");
    } else if (e.kind == OpticsKind::lens) {
      lines.push_back(e.name + ": f = " + num(e.focalLength) + " m " + (e.focalLength > 0 ? "(converging)" : "(diverging)"));
    } else if (e.kind == OpticsKind::curvedMirror) {
      // A concave mirror (negative radius) converges, with f = R/2.
      lines.push_back(e.name + ": f = " + num(std::fabs(e.radius) / 2) + " m " +
                      (e.radius < 0 ? "(converging)" : "(diverging)"));
    } else if (e.kind == OpticsKind::detector) {
      // Detectors are matched by id between the traced result and lab.scene, so both scenes must
      // keep the same ids.
      lines.push_back(e.name + (result.litDetectors.count(e.id) ? ": lit now" : ": dark now"));
    }
  }
  return text_answer(joined(lines, "\n"));
}

}  // namespace lab::assistant
