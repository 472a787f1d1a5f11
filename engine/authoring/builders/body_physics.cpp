/*
 * Changes a named body's physics settings from a plan in which absent fields mean "leave as is".
 * settings_given groups the plan's fields into settings, and set_body_physics walks that list,
 * handing the longer cases to helpers that merge given values with those the body has. The work is
 * done on a copy that replaces the scene's body at the very end, so a refusal midway changes
 * nothing. Several settings are optional members of the body, and switching one off empties the
 * member.
 */
#include "authoring/builders/body_physics.h"

#include <algorithm>
#include <cmath>

#include "authoring/builders/builder_error.h"
#include "authoring/builders/builder_words.h"
#include "authoring/builders/plan_checks.h"

namespace lab {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kDefaultDragLinear = 0.1f;
constexpr float kDefaultResistance = 1;
constexpr double kDefaultWireLength = 1;  // metres

std::optional<Error> check_numbers(const BodyPhysicsPlan& s) {
  for (const auto& [field, value] :
       {std::pair{"dragLinear", s.dragLinear}, {"dragQuadratic", s.dragQuadratic}, {"gravityScale", s.gravityScale},
        {"linearDamping", s.linearDamping}, {"angularDamping", s.angularDamping}, {"charge", s.charge},
        {"resistance", s.resistance}, {"amplitude", s.amplitude}, {"frequency", s.frequency}, {"angle", s.angle},
        {"phase", s.phase}, {"impactResistance", s.impactResistance}}) {
    if (std::optional<Error> e = check_finite(field, value)) return e;
  }
  for (const auto& [field, value] : {std::pair{"wireCurrent", s.wireCurrent}, {"wireLength", s.wireLength},
                                     {"refractiveIndex", s.refractiveIndex}}) {
    if (value && !std::isfinite(*value)) return Error{snake_name(field) + " must be a finite number."};
  }
  // These two limits come after the finite checks because NaN compares false with everything and
  // would slip past them.
  if (s.refractiveIndex && *s.refractiveIndex < 1) return Error{"refractive_index must be at least 1."};
  if (s.impactResistance && *s.impactResistance < 0) return Error{"impact_resistance must be zero or more."};
  return std::nullopt;
}

// An explicit false removes the drag and ignores any coefficients given with it. Otherwise the
// given coefficients are laid over the present ones, so changing one keeps the other.
void set_air_drag(BodyModel& b, const BodyPhysicsPlan& s) {
  if (s.airDrag && !*s.airDrag) {
    b.airDrag.reset();
    return;
  }
  // The default linear drag applies only when the body has no drag and the plan gives no
  // coefficient. A dragQuadratic of 0.5 alone therefore yields linear 0 and quadratic 0.5, not a
  // hidden 0.1 as well.
  AirDrag drag = b.airDrag.value_or(AirDrag{s.dragLinear || s.dragQuadratic ? 0.0f : kDefaultDragLinear, 0});
  if (s.dragLinear) drag.linear = std::max(0.0f, *s.dragLinear);
  if (s.dragQuadratic) drag.quadratic = std::max(0.0f, *s.dragQuadratic);
  // Drag with both coefficients at zero is stored as no drag. Negative values arrive here as 0, so
  // they can remove it too.
  if (drag.linear == 0 && drag.quadratic == 0) b.airDrag.reset();
  else b.airDrag = drag;
}

std::optional<Error> set_light(BodyModel& b, const std::string& word) {
  const std::string w = normalized_word(word);
  if (w == "none") b.light.reset();
  else if (w == "mirror") b.light = LightKind::mirror;
  else if (w == "glass") b.light = LightKind::glass;
  else if (w == "opaque") b.light = LightKind::opaque;
  else return Error{"light is none, mirror, glass or opaque."};
  return std::nullopt;
}

// Works from the present kind unless a word is given. A resistance alone thus changes an existing
// conductor but does not turn another body into one, since without a kind the setting is cleared.
void set_conductor(BodyModel& b, const BodyPhysicsPlan& s) {
  std::optional<ConductorKind> kind = b.conductor ? std::optional(b.conductor->kind) : std::nullopt;
  if (s.conductor) {
    const std::string w = normalized_word(*s.conductor);
    kind = w == "rod" ? std::optional(ConductorKind::rod) : w == "loop" ? std::optional(ConductorKind::loop) : std::nullopt;
  }
  if (!kind) {
    b.conductor.reset();
    return;
  }
  // The given resistance comes first, then the one the body has, then the default, so switching
  // from rod to loop keeps the resistance.
  const float resistance = s.resistance ? *s.resistance : b.conductor ? b.conductor->resistance : kDefaultResistance;
  b.conductor = Conductor{*kind, resistance};
}

void set_periodic_force(BodyModel& b, const BodyPhysicsPlan& s) {
  if (s.periodicForce && !*s.periodicForce) {
    b.drivingForce.reset();
    return;
  }
  // Fields not given keep the present force's values, or DrivingForce's own defaults when the body
  // had none.
  DrivingForce f = b.drivingForce.value_or(DrivingForce{});
  if (s.amplitude) f.amplitude = *s.amplitude;
  if (s.frequency) f.frequency = *s.frequency;
  // Plans give degrees and the model holds radians: 90 becomes about 1.571. The phase is converted
  // in the same way.
  if (s.angle) f.angle = float(*s.angle * kPi / 180);
  if (s.phase) f.phase = float(*s.phase * kPi / 180);
  // A force of zero amplitude is removed altogether, so its frequency, angle and phase are not
  // remembered for a later call.
  if (f.amplitude == 0) b.drivingForce.reset();
  else b.drivingForce = f;
}

void set_impact(BodyModel& b, const BodyPhysicsPlan& s) {
  std::optional<ImpactMode::Kind> kind = b.impact ? std::optional(b.impact->kind) : std::nullopt;
  if (s.impact) {
    const std::string w = normalized_word(*s.impact);
    // A word other than these leaves no kind, which clears the setting below.
    kind = w == "stick"                              ? std::optional(ImpactMode::Kind::stick)
           : w == "pass_through" || w == "through"   ? std::optional(ImpactMode::Kind::passThrough)
                                                     : std::nullopt;
  }
  if (!kind) {
    b.impact.reset();
    return;
  }
  // Resistance starts at 0 and is filled in only for passing through, so changing a body to stick
  // drops the resistance it had.
  ImpactMode mode{*kind, 0};
  if (*kind == ImpactMode::Kind::passThrough)
    mode.resistance = s.impactResistance ? *s.impactResistance : b.impact ? b.impact->resistance : 0;
  b.impact = mode;
}

}  // namespace

// One setting may be given by several fields, and any of them is enough to list it. The order here
// is also the order in which set_body_physics applies them, so moving an entry can change the
// result where two settings write the same member, as light and refractiveIndex do.
std::vector<BodySetting> settings_given(const BodyPhysicsPlan& s) {
  std::vector<BodySetting> out;
  if (s.airDrag || s.dragLinear || s.dragQuadratic) out.push_back(BodySetting::airDrag);
  if (s.gravityScale) out.push_back(BodySetting::gravityScale);
  if (s.linearDamping || s.angularDamping) out.push_back(BodySetting::damping);
  if (s.sensor) out.push_back(BodySetting::sensor);
  if (s.light) out.push_back(BodySetting::light);
  if (s.refractiveIndex) out.push_back(BodySetting::refractiveIndex);
  if (s.probe) out.push_back(BodySetting::probe);
  if (s.charge) out.push_back(BodySetting::charge);
  if (s.wireCurrent || s.wireLength) out.push_back(BodySetting::wire);
  if (s.conductor || s.resistance) out.push_back(BodySetting::conductor);
  if (s.periodicForce || s.amplitude || s.frequency || s.angle || s.phase) out.push_back(BodySetting::periodicForce);
  if (s.impact || s.impactResistance) out.push_back(BodySetting::impact);
  if (s.collidesWithMoving) out.push_back(BodySetting::collidesWithMoving);
  return out;
}

Result<std::size_t> set_body_physics(SceneModel& scene, const BodyPhysicsPlan& s) {
  Result<std::size_t> index = body_named(scene, s.body);
  if (!index) return Error{index.error()};
  if (std::optional<Error> e = check_numbers(s)) return *e;
  // A copy, so that an unknown light word met after other settings were applied leaves the scene's
  // body untouched.
  BodyModel b = scene.bodies[*index];
  // The cases below read their optionals without testing them where a single field gives the
  // setting, because its presence in the list proves the field is there. Settings given by several
  // fields test each one.
  for (BodySetting setting : settings_given(s)) {
    switch (setting) {
      case BodySetting::airDrag: set_air_drag(b, s); break;
      case BodySetting::gravityScale: b.gravityScale = *s.gravityScale; break;
      case BodySetting::damping:
        if (s.linearDamping) b.linearDamping = std::max(0.0f, *s.linearDamping);
        if (s.angularDamping) b.angularDamping = std::max(0.0f, *s.angularDamping);
        break;
      case BodySetting::sensor: b.isSensor = *s.sensor; break;
      case BodySetting::light:
        if (std::optional<Error> e = set_light(b, *s.light)) return *e;
        break;
      case BodySetting::refractiveIndex:
        // An index makes the body glass whatever it was. Since this runs after the light case,
        // light "mirror" with an index of 1.5 ends as glass.
        b.light = LightKind::glass;
        b.lightIndex = *s.refractiveIndex;
        break;
      case BodySetting::probe:
        if (*s.probe) b.isProbe = true;
        else b.isProbe.reset();
        break;
      case BodySetting::charge:
        if (*s.charge == 0) b.charge.reset();
        else b.charge = *s.charge;
        break;
      case BodySetting::wire: {
        Wire wire = b.wire.value_or(Wire{});
        if (s.wireCurrent) wire.current = *s.wireCurrent;
        if (s.wireLength) wire.length = *s.wireLength;
        if (!wire.length) wire.length = kDefaultWireLength;
        // A current of 0 removes the wire, even when a length is given in the same plan.
        if (wire.current == 0) b.wire.reset();
        else b.wire = wire;
        break;
      }
      case BodySetting::conductor: set_conductor(b, s); break;
      case BodySetting::periodicForce: set_periodic_force(b, s); break;
      case BodySetting::impact: set_impact(b, s); break;
      case BodySetting::collidesWithMoving:
        // Only a refusal to collide is stored; true goes back to the empty member.
        if (*s.collidesWithMoving) b.collidesWithMoving.reset();
        else b.collidesWithMoving = false;
        break;
    }
  }
  scene.bodies[*index] = std::move(b);
  return *index;
}

}  // namespace lab
