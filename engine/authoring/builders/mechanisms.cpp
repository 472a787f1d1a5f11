/*
 * Builds one connection from a MechanismPlan and puts it in the scene only once everything has
 * succeeded. add_mechanism turns the type word into a Kind, resolves the body names to indices and
 * checks the numbers; gears and belts then go to add_geared, while the other kinds fill in a
 * JointModel through a switch. Both paths edit a copy of the scene and move it back as their last
 * step, so a refusal leaves the caller's scene as it was. A mechanism without a second body is
 * held by a new pivot marker.
 */
#include "authoring/builders/mechanisms.h"

#include <cmath>

#include "authoring/builders/builder_error.h"
#include "authoring/builders/builder_words.h"
#include "authoring/builders/conditions.h"
#include "authoring/builders/connection_words.h"
#include "authoring/builders/gears.h"
#include "authoring/builders/plan_checks.h"
#include "authoring/connections/pivot_marker.h"
#include "core/formula/formula.h"
#include "core/formula/scene_names.h"
#include "core/scene/new_id.h"
#include "core/support/limits.h"

namespace lab {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinActuatorLength = 0.05;  // metres between a length actuator's ends

enum class Kind { motor, slot, keyedSlot, linearMotor, wheel, weld, torsionSpring, rotationalDamper, lengthActuator, gears, belt };

// Compares exact words, so the caller passes the type through normalized_word first; several words
// may share one Kind.
std::optional<Kind> mechanism_kind(const std::string& w) {
  if (w == "motor") return Kind::motor;
  if (w == "slot" || w == "pin_in_slot") return Kind::slot;
  if (w == "keyed_slot" || w == "prismatic") return Kind::keyedSlot;
  if (w == "linear_motor" || w == "actuator") return Kind::linearMotor;
  if (w == "wheel") return Kind::wheel;
  if (w == "weld") return Kind::weld;
  if (w == "torsion_spring" || w == "rotational_spring") return Kind::torsionSpring;
  if (w == "rotational_damper") return Kind::rotationalDamper;
  if (w == "length_actuator") return Kind::lengthActuator;
  if (w == "gears" || w == "gear") return Kind::gears;
  if (w == "belt") return Kind::belt;
  return std::nullopt;
}

// Returns the first bad number as an error and accepts fields that are absent. It runs for every
// kind before the kind's own rules, so a bad radius is refused even on a weld.
std::optional<Error> check_numbers(const MechanismPlan& s) {
  for (const auto& [name, p] : {std::pair{"point", s.point}, {"point_other", s.pointOther}}) {
    // Written as a negated "within range" so that NaN, for which every comparison is false, is
    // refused too.
    if (p && !(std::fabs(p->x) <= limits::kMaxSceneCoordinate && std::fabs(p->y) <= limits::kMaxSceneCoordinate))
      return Error{std::string(name) + " must lie between -1e12 and 1e12 m."};
  }
  for (const auto& [field, value] : {std::pair{"speed", s.speed}, {"torque", s.torque}, {"force", s.force},
                                     {"lower", s.lower}, {"upper", s.upper}}) {
    if (std::optional<Error> e = check_finite(field, value)) return e;
  }
  for (const auto& [field, value] : {std::pair{"stiffness", s.stiffness}, {"damping", s.damping}}) {
    // Zero is allowed here, unlike for the sizes below: a spring may have no damping.
    if (value && !(*value >= 0 && std::isfinite(*value))) return Error{snake_name(field) + " must be zero or more."};
  }
  for (const auto& [field, value] : {std::pair{"length", s.length}, {"radiusA", s.radiusA}, {"radiusB", s.radiusB}}) {
    if (std::optional<Error> e = check_size(field, value)) return e;
  }
  for (const auto& [field, value] : {std::pair{"axisAngle", s.axisAngle}, {"restAngle", s.restAngle}}) {
    if (value && !std::isfinite(*value)) return Error{snake_name(field) + " must be a finite number."};
  }
  return std::nullopt;
}

// Copies only the settings the plan gives, leaving the JointModel defaults for the rest. It is
// used for motors and for driven wheels, and an unknown mode word is refused.
std::optional<Error> set_motor(JointModel& j, const MechanismPlan& s, const SceneModel& scene) {
  if (s.mode) {
    const std::string w = normalized_word(*s.mode);
    if (w == "torque") j.motorMode = MotorMode::torque;
    else if (w == "speed") j.motorMode = MotorMode::speed;
    else return Error{"mode is speed or torque."};
  }
  if (s.speed) j.motorSpeed = *s.speed;
  if (s.torque) j.motorTorque = *s.torque;
  if (s.formula && !s.formula->empty()) {
    // The formula is compiled against the names of the scene as it stands before this joint is
    // added, purely to reject one that cannot be read; the joint stores the source text.
    const SceneFormulaNames names(scene);
    const FormulaResult compiled = compile_formula_checked(*s.formula, names.scope());
    if (!compiled.ok()) return Error{formula_cannot_be_read(*s.formula, compiled.error())};
    j.motorFormula = *s.formula;
  }
  return std::nullopt;
}

// Turns the axis angle from degrees into a unit vector: 0, the default, slides along x, and 90
// gives (0, 1) up to rounding.
void set_slide(JointModel& j, const MechanismPlan& s) {
  const double a = s.axisAngle.value_or(0) * kPi / 180;
  j.axis = Vector2{float(std::cos(a)), float(std::sin(a))};
  // Either limit switches limiting on, and the one left out counts as 0, so an upper limit of 2
  // alone allows travel from 0 to 2.
  if (s.lower || s.upper) {
    j.enableLimit = true;
    j.lowerLimit = s.lower.value_or(0);
    j.upperLimit = s.upper.value_or(0);
  }
}

// Makes gears or a belt between two moving bodies through add_gears, and reports the gear
// connection together with the pivot markers that were added.
Result<MechanismMade> add_geared(SceneModel& scene, std::size_t body, const std::optional<std::size_t>& other,
                                 Kind kind, const MechanismPlan& s) {
  if (!other) return Error{"Gears need 'other', the second wheel."};
  if (scene.bodies[body].type == BodyType::staticBody || scene.bodies[*other].type == BodyType::staticBody)
    return Error{"Gears need two moving bodies, at least one of them on a pin (it adds pins at their centres otherwise)."};
  SceneModel work = scene;
  MechanismMade out;
  // Only when neither wheel has a pin are both pinned here, before add_gears is called. If just
  // one lacks a pin, add_gears supplies it and returns its marker in gears->bodies.
  if (!pin_of(work, body) && !pin_of(work, *other)) {
    for (std::size_t b : {body, *other}) {
      pin_at_centre(work, b);
      // Relies on pin_at_centre appending its pivot marker at the end of the body list, so the
      // last index is the new marker.
      out.bodies.push_back(work.bodies.size() - 1);
    }
  }
  Result<GearsMade> gears = add_gears(work, body, *other, kind == Kind::belt ? GearKind::belt : GearKind::mesh,
                                      s.radiusA, s.radiusB, s.name);
  if (!gears) return Error{gears.error()};
  out.joint = gears->gear;
  out.bodies.insert(out.bodies.end(), gears->bodies.begin(), gears->bodies.end());
  // The copy replaces the scene only after add_gears has succeeded, so pins added above vanish
  // with the copy on a refusal.
  scene = std::move(work);
  return out;
}

}  // namespace

// Indices found by body_named stay valid throughout, because bodies are only appended to the
// working copy and none is removed.
Result<MechanismMade> add_mechanism(SceneModel& scene, const MechanismPlan& s) {
  const std::optional<Kind> kind = mechanism_kind(normalized_word(s.type));
  if (!kind) {
    return Error{"Unknown mechanism '" + s.type +
                 "'; use motor, slot, keyed_slot, linear_motor, wheel, weld, torsion_spring, rotational_damper, "
                 "length_actuator, gears or belt. Springs, ropes, rods, pins, dampers and pulleys use connect."};
  }
  Result<std::size_t> body = body_named(scene, s.body);
  if (!body) return Error{body.error()};
  std::optional<std::size_t> other;
  if (s.other) {
    Result<std::size_t> found = body_named(scene, *s.other);
    if (!found) return Error{found.error()};
    other = *found;
  }
  if (other && *other == *body) return Error{"body and other must be different bodies."};
  if (std::optional<Error> e = check_numbers(s)) return *e;
  // Gears and belts leave before the checks below, as they need a second wheel, have their own
  // rules about fixed bodies and couple pins instead of filling in a JointModel.
  if (*kind == Kind::gears || *kind == Kind::belt) return add_geared(scene, *body, other, *kind, s);
  // This reference points into the scene's body list, so it must not be used after the scene is
  // replaced at the end.
  const BodyModel& moved = scene.bodies[*body];
  if (moved.type == BodyType::staticBody) return Error{moved.name + " is fixed; the mechanism holds a moving body."};
  if (*kind == Kind::wheel && !other) return Error{"A wheel needs 'other', the body it hangs from (a car's body)."};
  if (*kind == Kind::lengthActuator && !other && !s.pointOther)
    return Error{"A length actuator needs 'other', or 'point_other' for a fixed end."};

  // The held body's centre is the default attachment point, which lets a motor or weld be asked
  // for with nothing but a body.
  const Point at = s.point.value_or(point(moved.transform.position));
  JointModel j;
  const char* name = "";
  Point atOther = at;
  switch (*kind) {
    case Kind::motor:
      j.type = JointType::motor, name = "Motor";
      break;
    case Kind::wheel:
      // Any motor setting makes the wheel driven; without one it is a plain pin that turns freely,
      // and it is named accordingly.
      if (s.speed || s.torque || s.mode || s.formula) j.type = JointType::motor, name = "Motor";
      else j.type = JointType::revolute, name = "Pin";
      break;
    case Kind::slot:
      j.type = JointType::slot, name = "Slot";
      set_slide(j, s);
      break;
    case Kind::keyedSlot:
      j.type = JointType::prismatic, name = "Keyed Slot";
      set_slide(j, s);
      break;
    case Kind::linearMotor:
      j.type = JointType::actuator, name = "Linear Motor";
      set_slide(j, s);
      if (s.speed) j.motorSpeed = *s.speed;
      if (s.force) j.maxMotorForce = *s.force;
      break;
    case Kind::weld: j.type = JointType::weld, name = "Weld"; break;
    case Kind::torsionSpring:
      j.type = JointType::torsionSpring, name = "Rotational Spring";
      j.stiffness = s.stiffness.value_or(50);
      j.damping = s.damping.value_or(0);  // written: the world damps a spring that does not say
      break;
    case Kind::rotationalDamper:
      j.type = JointType::torsionSpring, name = "Rotational Damper";
      // A rotational damper is the same joint type as the rotational spring, with the stiffness
      // set to zero so that only damping acts.
      j.stiffness = 0;
      j.damping = s.damping.value_or(5);
      break;
    case Kind::lengthActuator: {
      j.type = JointType::lengthActuator, name = "Length Actuator";
      // An explicit far point wins over the other body's centre. With both given, the joint still
      // holds the other body, but is attached to it at that point.
      atOther = s.pointOther ? *s.pointOther : point(scene.bodies[*other].transform.position);
      const double d = distance(at, atOther);
      // Needs more than 0.05 m between the ends. Without a far point, two bodies whose centres
      // coincide are refused here.
      if (!(d > kMinActuatorLength)) return Error{"The two ends of a length actuator must be apart."};
      // The length defaults to the present distance, so ends at (0, 0) and (3, 4) give a rest
      // length of 5.
      j.restLength = s.length ? *s.length : float(d);
      if (s.speed) j.motorSpeed = *s.speed;
      break;
    }
    // Already handled by add_geared; the cases are here only to complete the switch.
    case Kind::gears:
    case Kind::belt: break;
  }
  // Tests the joint type and not the kind, so that a driven wheel gets its motor settings by the
  // same route as a motor.
  if (j.type == JointType::motor) {
    if (std::optional<Error> e = set_motor(j, s, scene)) return *e;
  }
  // Applies to the rotational damper too, since it shares this joint type.
  if (j.type == JointType::torsionSpring && s.restAngle) j.restAngle = float(*s.restAngle * kPi / 180);

  SceneModel work = scene;
  MechanismMade out;
  // With no second body, a pivot marker stands in for the ground. It goes where the holder's end
  // belongs: the far end for a length actuator, the attachment point for the rest.
  if (!other) {
    work.bodies.push_back(make_pivot_marker(*kind == Kind::lengthActuator ? atOther : at));
    other = work.bodies.size() - 1;
    out.bodies.push_back(*other);
  }
  j.id = new_unique_id();
  // A given name is used as it is; only the default name is made unique among the connections.
  j.name = s.name ? *s.name : unique_connection_name(work, name);
  // The holder first, the held body second: gears and slots move a joint's second body.
  j.bodyA = work.bodies[*other].id;
  j.bodyB = work.bodies[*body].id;
  // Both ends share one point except on a length actuator, whose holder end lies at the far point.
  j.anchorA = vector2(*kind == Kind::lengthActuator ? atOther : at);
  j.anchorB = vector2(at);
  if (s.breakWhen && !s.breakWhen->empty()) j.breakCondition = *s.breakWhen;
  work.joints.push_back(std::move(j));
  out.joint = work.joints.size() - 1;
  if (s.breakWhen && !s.breakWhen->empty()) {
    // Checked after the joint has joined the copy, because the check is given the joint's index. A
    // bad condition discards the copy, and with it the joint and its marker.
    if (std::optional<Error> e = check_condition(work, *s.breakWhen, "breakWhen", std::nullopt, out.joint)) return *e;
  }
  scene = std::move(work);
  return out;
}

}  // namespace lab
