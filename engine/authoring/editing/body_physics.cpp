// A body's physics settings (impact, conductor, light, damping, switches)
// and its extras (charge, wire, air drag, driving and formula forces, the
// condition that removes it).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "core/description/body_geometry.h"
#include "core/json/reader.h"
#include "core/world/joint_defaults.h"

namespace lab {

namespace {

// The values an extra takes when it is switched on.
constexpr AirDrag kDefaultAirDrag{0.1f, 0};
// Used both by switch_on and by driving at the natural frequency, which then overwrites the
// frequency.
constexpr DrivingForce kDefaultDrivingForce{1, 1, 0, 0};
constexpr float kDefaultConductorResistance = 1;

// A resistance sent without an impact word only changes a body that is already passed through; on
// other bodies it is ignored without a refusal.
Refusal set_impact(BodyModel& body, const BodyPhysicsEdit& e) {
  if (e.impact) {
    if (*e.impact == "stick") {
      body.impact = ImpactMode{ImpactMode::Kind::stick, 0};
    } else if (*e.impact == "pass") {
      // Read before the mode is replaced, so "pass" without a resistance keeps the present one.
      // Coming from "stick" or from no mode at all this gives 0.
      const float present = body.impact ? body.impact->resistance : 0;
      body.impact = ImpactMode{ImpactMode::Kind::passThrough, e.resistance.value_or(present)};
    } else if (*e.impact == "none") {
      body.impact.reset();
    } else {
      return unknown_word("bodyPhysics.impact", *e.impact, {"stick", "pass", "none"});
    }
  } else if (e.resistance && body.impact && body.impact->kind == ImpactMode::Kind::passThrough) {
    body.impact->resistance = *e.resistance;
  }
  return std::nullopt;
}

// A resistance alone adjusts an existing conductor but does not create one.
Refusal set_conductor(BodyModel& body, const BodyPhysicsEdit& e) {
  if (e.conductor) {
    // Changing the kind keeps the resistance: a rod of 5 turned into a loop with no resistance
    // given stays at 5, while a body without a conductor starts at 1.
    const float present = body.conductor ? body.conductor->resistance : kDefaultConductorResistance;
    const float resistance = e.conductorResistance.value_or(present);
    if (*e.conductor == "rod") {
      body.conductor = Conductor{ConductorKind::rod, resistance};
    } else if (*e.conductor == "loop") {
      body.conductor = Conductor{ConductorKind::loop, resistance};
    } else if (*e.conductor == "none") {
      body.conductor.reset();
    } else {
      return unknown_word("bodyPhysics.conductor", *e.conductor, {"rod", "loop", "none"});
    }
  } else if (e.conductorResistance && body.conductor) {
    body.conductor->resistance = *e.conductorResistance;
  }
  return std::nullopt;
}

Refusal set_light(BodyModel& body, const BodyPhysicsEdit& e) {
  if (e.light) {
    if (*e.light == "mirror") {
      body.light = LightKind::mirror;
    } else if (*e.light == "glass") {
      body.light = LightKind::glass;
    } else if (*e.light == "opaque") {
      body.light = LightKind::opaque;
    } else if (*e.light == "none") {
      // The index goes together with the light kind; the other words leave a stored index as it
      // is.
      body.light.reset();
      body.lightIndex.reset();
    } else {
      return unknown_word("bodyPhysics.light", *e.light, {"mirror", "glass", "opaque", "none"});
    }
  }
  // Held at 1 or more, so 0.8 is stored as 1.
  if (e.lightIndex) body.lightIndex = std::max(1.0, *e.lightIndex);
  return std::nullopt;
}

// Each branch fills in an extra only when it is absent, so switching on one the body already has
// keeps its values.
Refusal switch_on(BodyModel& body, const std::string& extra) {
  if (extra == "air_drag") {
    if (!body.airDrag) body.airDrag = kDefaultAirDrag;
  } else if (extra == "driving_force") {
    if (!body.drivingForce) body.drivingForce = kDefaultDrivingForce;
  } else if (extra == "induction") {
    if (!body.conductor) body.conductor = Conductor{ConductorKind::rod, kDefaultConductorResistance};
  } else {
    return unknown_word("bodyPhysics.switchOn", extra, {"air_drag", "driving_force", "induction"});
  }
  return std::nullopt;
}

// √(k/m)/2π for the springs that hold the body; none without springs or mass.
std::optional<double> natural_frequency(const SceneModel& scene, const BodyModel& body) {
  // Every spring with an end on the body adds its full stiffness, whatever its direction. Two
  // springs of 50 on a mass of 1 give k = 100 and √100/2π, about 1.59.
  double k = 0;
  for (const JointModel& j : scene.joints) {
    if (j.type == JointType::spring && (j.bodyA == body.id || j.bodyB == body.id)) k += joint_defaults::stiffness(j);
  }
  const double m = double(body.material.density) * body_area(body).area;
  // Written as negated comparisons so that a NaN is turned away along with zero and negative
  // values.
  if (!(k > 0) || !(m > 0)) return std::nullopt;
  return std::sqrt(k / m) / (2 * std::numbers::pi);
}

// Off empties the member instead of storing a value, so a switch such as isProbe holds either true
// or nothing.
template <typename T>
void set_or_clear(std::optional<T>& member, bool on, T value) {
  if (on) {
    member = value;
  } else {
    member.reset();
  }
}

}  // namespace

// Steps apply in turn, so a refusal from a later one can leave earlier changes in `scene`. That is
// harmless only because the caller works on a copy it drops on refusal. Where two fields touch the
// same member, the later line wins.
Refusal edit_body_physics(SceneModel& scene, const BodyPhysicsEdit& e) {
  BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  if (Refusal r = set_impact(*body, e)) return r;
  if (Refusal r = set_conductor(*body, e)) return r;
  if (Refusal r = set_light(*body, e)) return r;
  if (e.freezeCondition) {
    // The condition is checked before it is stored. An empty text goes through the same check and
    // then clears the member.
    if (Refusal r = check_condition(*e.freezeCondition)) return r;
    body->freezeCondition = *e.freezeCondition;
    if (e.freezeCondition->empty()) body->freezeCondition.reset();
  }
  if (e.collidesWithMoving) body->collidesWithMoving = *e.collidesWithMoving;
  if (e.probe) set_or_clear(body->isProbe, *e.probe, true);
  // Unlike the dampings below, which are raised to zero, the gravity scale is stored as given,
  // negative values included.
  if (e.gravityScale) body->gravityScale = *e.gravityScale;
  if (e.linearDamping) body->linearDamping = std::max(0.0f, *e.linearDamping);
  if (e.angularDamping) body->angularDamping = std::max(0.0f, *e.angularDamping);
  if (e.sensor) body->isSensor = *e.sensor;
  if (e.fixedRotation) body->fixedRotation = *e.fixedRotation;
  // The inverse of fixedRotation, applied after it, so it decides when an edit carries both.
  if (e.rotates) body->fixedRotation = !*e.rotates;
  if (e.pointContact) set_or_clear(body->pointContact, *e.pointContact, true);
  // Stores the height the body has at this moment; moving the body later does not update it here.
  // An explicit potentialZeroY on the next line overrides it.
  if (e.potentialZeroHere) set_or_clear(body->potentialZeroY, *e.potentialZeroHere, body->transform.position.y);
  if (e.potentialZeroY) body->potentialZeroY = *e.potentialZeroY;
  if (e.switchOn) {
    if (Refusal r = switch_on(*body, *e.switchOn)) return r;
  }
  // Comes after switchOn, so a driving force switched on by the same edit gets this frequency. An
  // existing force keeps its other values, and a body without springs or mass is left alone
  // without a refusal.
  if (e.driveAtNaturalFrequency.value_or(false)) {
    if (const std::optional<double> f = natural_frequency(scene, *body)) {
      if (!body->drivingForce) body->drivingForce = kDefaultDrivingForce;
      body->drivingForce->frequency = float(*f);
    }
  }
  return std::nullopt;
}

Refusal edit_body_extras(SceneModel& scene, const BodyExtrasEdit& e) {
  BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  // Clearing runs before the setters below, so one edit can clear an extra and give it a new
  // value. The test of `e.clear` in the loop condition covers an absent list.
  for (std::size_t i = 0; e.clear && i < e.clear->size(); ++i) {
    const std::string& extra = (*e.clear)[i];
    if (extra == "charge") {
      body->charge.reset();
    } else if (extra == "wire") {
      body->wire.reset();
    } else if (extra == "airDrag") {
      body->airDrag.reset();
    } else if (extra == "drivingForce") {
      body->drivingForce.reset();
    } else if (extra == "formulaForce") {
      body->formulaForce.reset();
    } else if (extra == "removeCondition") {
      body->removeCondition.reset();
    } else {
      return unknown_word(index_path("bodyExtras.clear", i), extra,
                          {"charge", "wire", "airDrag", "drivingForce", "formulaForce", "removeCondition"});
    }
  }
  if (e.formulaForce) {
    // All three formulas must pass before any is stored, so the body does not get a half-checked
    // force.
    for (const std::string* f : {&e.formulaForce->x, &e.formulaForce->y, &e.formulaForce->torque}) {
      if (Refusal r = check_force_formula(*f)) return r;
    }
    body->formulaForce = *e.formulaForce;
  }
  if (e.removeCondition) {
    if (Refusal r = check_condition(*e.removeCondition)) return r;
    body->removeCondition = *e.removeCondition;
    if (e.removeCondition->empty()) body->removeCondition.reset();
  }
  if (e.charge) body->charge = *e.charge;
  if (e.wire) body->wire = *e.wire;
  // Each coefficient is raised to zero separately: a linear part of -1 with a quadratic part of
  // 0.2 is stored as 0 and 0.2.
  if (e.airDrag) body->airDrag = AirDrag{std::max(0.0f, e.airDrag->linear), std::max(0.0f, e.airDrag->quadratic)};
  if (e.drivingForce) body->drivingForce = *e.drivingForce;
  return std::nullopt;
}

}  // namespace lab
