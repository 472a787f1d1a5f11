// set_body_physics: a body's physics settings, one sentence per setting given.
#include <cmath>

#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_text.h"
#include "authoring/assistant/tools.h"
#include "authoring/builders/body_physics.h"

namespace lab::assistant {
namespace {

// Gathers the call into a plan in which a setting that was not given stays empty, which is
// different from one given as 0 or false. Only the body's name is required. Reading goes on past
// an error without effect, so the caller checks the reader once at the end.
BodyPhysicsPlan read_body_physics(ArgumentReader& r) {
  BodyPhysicsPlan s;
  r.required("body", s.body);
  r.optional("airDrag", s.airDrag);
  r.optional("dragLinear", s.dragLinear);
  r.optional("dragQuadratic", s.dragQuadratic);
  r.optional("gravityScale", s.gravityScale);
  r.optional("linearDamping", s.linearDamping);
  r.optional("angularDamping", s.angularDamping);
  r.optional("sensor", s.sensor);
  r.optional("light", s.light);
  r.optional("refractiveIndex", s.refractiveIndex);
  r.optional("probe", s.probe);
  r.optional("charge", s.charge);
  r.optional("wireCurrent", s.wireCurrent);
  r.optional("wireLength", s.wireLength);
  r.optional("conductor", s.conductor);
  r.optional("resistance", s.resistance);
  r.optional("periodicForce", s.periodicForce);
  r.optional("amplitude", s.amplitude);
  r.optional("frequency", s.frequency);
  r.optional("angle", s.angle);
  r.optional("phase", s.phase);
  r.optional("impact", s.impact);
  r.optional("impactResistance", s.impactResistance);
  r.optional("collidesWithMoving", s.collidesWithMoving);
  return s;
}

std::string light_sentence(const std::optional<LightKind>& light) {
  if (!light) return "Light passes through it.";
  switch (*light) {
    case LightKind::mirror: return "Light reflects off it as off a mirror, traced where it is at each moment.";
    case LightKind::glass: return "Light passes into it as into glass, traced where it is at each moment.";
    case LightKind::opaque: return "Light stops at it, traced where it is at each moment.";
  }
  // Reached only by a value outside the three kinds, since each of them returns above.
  return "";
}

// Describes the body as it stands after the change, not the values the call asked for. A setting
// that is now off or unset gets its own wording, which also keeps the empty optionals from being
// read.
std::string sentence(BodySetting setting, const BodyModel& b) {
  switch (setting) {
    case BodySetting::airDrag:
      if (!b.airDrag) return "No air resistance.";
      return "Air resistance F = −(b + c|v|)v with b = " + num(b.airDrag->linear) + " N·s/m, c = " +
             num(b.airDrag->quadratic) + " N·s²/m².";
    case BodySetting::gravityScale: return "Gravity pulls it " + num(b.gravityScale) + "× as hard as other bodies.";
    case BodySetting::damping:
      // Names both rates, so a call that gave just one still shows what the other is.
      return "Own damping " + num(b.linearDamping) + " 1/s (moving), " + num(b.angularDamping) + " 1/s (turning).";
    case BodySetting::sensor: return b.isSensor ? "Passes through everything." : "Collides again.";
    case BodySetting::light: return light_sentence(b.light);
    // A body without an index of its own is reported with 1.5.
    case BodySetting::refractiveIndex: return "Glass of n = " + num(b.lightIndex.value_or(1.5)) + ".";
    case BodySetting::probe:
      return b.isProbe.value_or(false) ? "A test body: it feels fields but makes none." : "Makes its own field again.";
    case BodySetting::charge: return num(b.charge.value_or(0)) + " C.";
    case BodySetting::wire:
      if (!b.wire) return "Not a wire.";
      // The sign of the current holds its direction, so the size is printed and the sign put into
      // words: -3 reads "I = 3 A into the page". An unset length is reported as 1 m.
      return "A wire at right angles to the page with I = " + num(std::fabs(b.wire->current)) + " A " +
             (b.wire->current < 0 ? "into" : "out of") + " the page, " + num(b.wire->length.value_or(1)) +
             " m long: B = μ₀I/2πr round it, and F = μ₀I₁I₂l/2πr with other wires.";
    case BodySetting::conductor:
      if (!b.conductor) return "Not a conductor.";
      return std::string("A conducting ") + (b.conductor->kind == ConductorKind::rod ? "rod" : "loop") + " of R = " +
             num(b.conductor->resistance) + " Ω (induction).";
    case BodySetting::periodicForce:
      if (!b.drivingForce) return "No periodic force.";
      return "Periodic force F = " + num(b.drivingForce->amplitude) + "·sin(2π·" + num(b.drivingForce->frequency) +
             "·t) N.";
    case BodySetting::impact:
      // No impact setting means an ordinary bounce. Sticking has no number to show, and what is
      // left is passing through, the one case that reports the resistance.
      if (!b.impact) return "On impact: it bounces.";
      if (b.impact->kind == ImpactMode::Kind::stick) return "On impact: it sticks to what it hits.";
      return "On impact: it passes through, slowed by " + num(b.impact->resistance) + " N.";
    case BodySetting::collidesWithMoving:
      // Unset counts as true, so a body meets other moving bodies unless it was told not to.
      return b.collidesWithMoving.value_or(true) ? "Meets other moving bodies." : "Passes through other moving bodies.";
  }
  return "";
}

}  // namespace

// Reads the plan, applies it to a copy of the scene and answers from that copy. An error on the
// way drops the copy and leaves the lab's scene as it was.
Result<ToolAnswer> set_body_physics_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  const BodyPhysicsPlan plan = read_body_physics(arguments);
  // Must come before the plan is used: after a failed read its body name may be empty and its
  // settings incomplete.
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  Result<std::size_t> body = set_body_physics(scene, plan);
  if (!body) return Error{body.error()};
  const std::vector<BodySetting> given = settings_given(plan);
  // Comes after set_body_physics, so an error from there is answered even when the call gives no
  // settings.
  if (given.empty()) return reload_answer("Nothing to change on " + plan.body + ".", std::move(scene));
  std::vector<std::string> sentences;
  // Reads the changed copy, so it has to run before the scene is moved into the answer. The
  // sentences follow the order of settings_given.
  for (BodySetting setting : given) sentences.push_back(sentence(setting, scene.bodies[*body]));
  return reload_answer(joined(sentences, " "), std::move(scene));
}

}  // namespace lab::assistant
