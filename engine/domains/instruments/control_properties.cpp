/*
 * Answers what a control may turn on its target: which properties are offered, what they read now,
 * their unit and a starting range. The offered check is the gate: properties_offered filters with
 * it, and present_value gives nothing when it fails, apart from gravity, which is read from the
 * world settings first. default_range then builds on present_value. The scene is only read here. A
 * SceneTarget's index goes into the scene's lists unchecked, so it must come from find_target on
 * the same scene, with those lists unchanged since.
 */
#include "domains/instruments/control_properties.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/description/body_geometry.h"
#include "core/scene/enum_texts.h"
#include "core/world/joint_defaults.h"

namespace lab {

namespace {

namespace jd = joint_defaults;
using P = ControlProperty;
using T = JointType;

bool offered_by_body(const BodyModel& b, P p) {
  const bool dynamic = b.type == BodyType::dynamicBody;
  switch (p) {
    case P::mass:
    case P::charge: return dynamic;
    case P::kineticFriction:
    case P::elasticity: return true;
    default: return false;
  }
}

bool offered_by_joint(const JointModel& j, P p) {
  const T t = j.type;
  switch (p) {
    case P::stiffness: return t == T::spring || t == T::separator || t == T::torsionSpring;
    case P::damping: return t == T::spring || t == T::separator || t == T::damper || t == T::torsionSpring;
    case P::naturalLength: return t == T::spring || t == T::separator;
    case P::motorSpeed: return t == T::motor || t == T::actuator || t == T::lengthActuator;
    case P::motorTorque: return t == T::motor || t == T::actuator;
    default: return false;
  }
}

bool offered(const SceneModel& scene, SceneTarget target, P p) {
  switch (target.kind) {
    case SceneTarget::Kind::none: return p == P::gravity;
    case SceneTarget::Kind::body: return offered_by_body(scene.bodies[target.index], p);
    case SceneTarget::Kind::joint: return offered_by_joint(scene.joints[target.index], p);
    case SceneTarget::Kind::variable: return p == P::variable;
    case SceneTarget::Kind::point: return false;
  }
  return false;
}

// The final 1 is a filler for properties that offered_by_body refuses; present_value asks that
// first, so it does not reach a control. A missing charge reads as 0, and a stored 0.000002 C
// reads as about 2 μC.
double body_value(const BodyModel& b, P p) {
  switch (p) {
    case P::mass: return double(b.material.density) * body_area(b).area;
    case P::kineticFriction: return b.material.friction;
    case P::elasticity: return b.material.restitution;
    case P::charge: return double(b.charge.value_or(0)) * 1e6;
    default: return 1;
  }
}

// The speed and effort the built motor runs with (the defaults of the world's joints).
double motor_speed(const JointModel& j) {
  // A stored speed wins, even a stored 0; the defaults only stand in for an absent one, chosen by
  // joint type.
  if (j.motorSpeed) return *j.motorSpeed;
  if (j.type == T::actuator) return jd::kSlidingSpeed;
  if (j.type == T::lengthActuator) return jd::kLengthActuatorSpeed;
  return jd::kTurningSpeed;
}

// An actuator's effort lives in maxMotorForce and the other motors' in motorTorque. set_joint in
// control_value.cpp makes the same split, so the two must change together or a control would read
// one member and write the other.
double motor_effort(const JointModel& j) {
  const bool torque = jd::torque_mode(j);
  if (j.type == T::actuator) return j.maxMotorForce.value_or(torque ? jd::kTorqueModeForce : jd::kMaxMotorForce);
  return j.motorTorque.value_or(torque ? jd::kTorqueModeTorque : jd::kMotorTorque);
}

double joint_value(const JointModel& j, P p) {
  switch (p) {
    case P::stiffness: return jd::stiffness(j);
    case P::damping: return jd::damping(j);
    // Without a stored rest length the distance between the anchors counts: anchors at (0, 0) and
    // (3, 4) give 5. The casts make the subtraction run in double.
    case P::naturalLength:
      return j.restLength ? double(*j.restLength)
                          : std::hypot(double(j.anchorB.x) - j.anchorA.x, double(j.anchorB.y) - j.anchorA.y);
    case P::motorSpeed: return motor_speed(j);
    case P::motorTorque: return motor_effort(j);
    default: return 1;
  }
}

// Ranges are 32-bit in the document: a present value past that range (a
// hostile density, say) gives the largest float, never an infinity.
float to_float(double v) {
  constexpr double most = std::numeric_limits<float>::max();
  // NaN is caught first because clamp would let it through. Other values are cut before the cast,
  // so 1e39 becomes the largest float, about 3.4e38.
  if (std::isnan(v)) return 0;
  return static_cast<float>(std::clamp(v, -most, most));
}

}  // namespace

std::string control_unit(const SceneModel& scene, const ControlModel& control) {
  switch (control.property) {
    case P::mass: return "kg";
    case P::kineticFriction:
    case P::elasticity: return "";
    case P::charge: return "μC";
    case P::stiffness: return "N/m";
    case P::damping: return "N·s/m";
    case P::naturalLength: return "m";
    case P::motorSpeed: return "rad/s";
    case P::motorTorque: return "N·m";
    case P::gravity: return "m/s²";
    // A variable brings its own unit, so its target is looked up here. A control whose target is
    // gone, or is not a variable, gets an empty unit.
    case P::variable: {
      const SceneTarget t = find_target(scene, control.target);
      return t.kind == SceneTarget::Kind::variable ? scene.variables[t.index].unit : "";
    }
  }
  return "";
}

// The order is that of the EnumTexts cases. A point offers nothing and gives an empty list.
std::vector<ControlProperty> properties_offered(const SceneModel& scene, SceneTarget target) {
  std::vector<ControlProperty> out;
  for (const auto& c : EnumTexts<ControlProperty>::cases) {
    if (offered(scene, target, c.first)) out.push_back(c.first);
  }
  return out;
}

std::optional<double> present_value(const SceneModel& scene, SceneTarget target, ControlProperty p) {
  // The gravity belongs to the scene, whatever the control names.
  if (p == P::gravity) {
    // This comes before the offered check, which would refuse gravity for a control that names a
    // body or a joint. Only the magnitude is returned: (3, -4) reads 5.
    const Vector2 g = scene.worldSettings.gravity;
    return std::hypot(double(g.x), double(g.y));
  }
  if (!offered(scene, target, p)) return std::nullopt;
  switch (target.kind) {
    case SceneTarget::Kind::none: return std::nullopt;
    case SceneTarget::Kind::body: return body_value(scene.bodies[target.index], p);
    case SceneTarget::Kind::joint: return joint_value(scene.joints[target.index], p);
    case SceneTarget::Kind::variable: return scene.variables[target.index].value;
    case SceneTarget::Kind::point: return std::nullopt;
  }
  return std::nullopt;
}

ControlRange default_range(const SceneModel& scene, SceneTarget target, ControlProperty p) {
  const double c = present_value(scene, target, p).value_or(1);
  // At least 1, so that a present value of 0 still gets a range with room to turn: a charge of 0
  // gives -1 to 1, a speed of -3 gives -6 to 6.
  const double wide = std::max(2 * std::fabs(c), 1.0);  // ± ranges
  auto range = [](double lo, double hi) { return ControlRange{to_float(lo), to_float(hi)}; };
  switch (p) {
    case P::mass:
    case P::stiffness:
    case P::damping:
    // Three times the present value, but no less than 1: a mass of 2 kg gives 0 to 6, a mass of
    // 0.2 kg gives 0 to 1.
    case P::naturalLength: return range(0, std::max(3 * c, 1.0));
    case P::kineticFriction:
    case P::elasticity: return range(0, 1);
    case P::charge:
    case P::motorSpeed:
    case P::motorTorque: return range(-wide, wide);
    // 9.8 gives 0 to 20, since twice 9.8 is only 19.6; 25 gives 0 to 50.
    case P::gravity: return range(0, std::max(2 * c, 20.0));
    // The range reaches below zero only when the variable is negative now: 5 gives 0 to 10, -5
    // gives -10 to 10.
    case P::variable: return range(c < 0 ? -wide : 0, wide);
  }
  return {};
}

}  // namespace lab
