/*
 * Writes a control's value into the scene: the range is checked first, then the target is found,
 * then the matching setter runs. Gravity goes to the world settings whatever the target; every
 * other property must have a present_value. Setters return whether the value could be stored and
 * raise the shared changed flag when the stored number differs, and the outcome needs both.
 * Several setters limit the value first, so the number stored can differ from the one given.
 */
#include "domains/instruments/control_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "domains/instruments/control_properties.h"

namespace lab {

namespace {

using P = ControlProperty;

constexpr float kShortestLength = 0.01f;  // m
constexpr double kChargeUnit = 1e-6;      // the control turns μC

// Sets `member` to `value` when it fits the member's type; false when not.
template <typename T>
bool set(T& member, double value, bool& changed) {
  // Tested before the cast, because converting a double beyond the float range to float is
  // undefined.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
  const T next = static_cast<T>(value);
  // Compared after narrowing, so a difference that the member's type cannot hold is no change. The
  // flag is only raised, which lets one flag gather several calls.
  changed = changed || !(member == next);
  member = next;
  return true;
}

template <typename T>
bool set(std::optional<T>& member, double value, bool& changed) {
  T current = member.value_or(T{});
  const bool had = member.has_value();
  if (!set(current, value, changed)) return false;
  // Writing 0 into an absent member compares equal to the T{} it started from, so gaining a value
  // has to count as a change by itself.
  changed = changed || !had;
  member = current;
  return true;
}

bool set_body(BodyModel& b, P p, double v, bool& changed) {
  Material& m = b.material;
  switch (p) {
    case P::kineticFriction: {
      const double mu = std::max(v, 0.0);
      if (!set(m.friction, mu, changed)) return false;
      // Static friction is kept from falling below kinetic: with static 0.4, turning kinetic to
      // 0.6 raises static to 0.6. An absent or higher static value stays as it is.
      if (m.staticFriction && *m.staticFriction < m.friction) set(m.staticFriction, m.friction, changed);
      return true;
    }
    case P::elasticity: return set(m.restitution, std::clamp(v, 0.0, 1.0), changed);
    case P::charge: return set(b.charge, v * kChargeUnit, changed);
    default: return false;
  }
}

bool set_joint(JointModel& j, P p, double v, bool& changed) {
  switch (p) {
    case P::stiffness: return set(j.stiffness, std::max(v, 0.0), changed);
    case P::damping: return set(j.damping, std::max(v, 0.0), changed);
    case P::naturalLength: return set(j.restLength, std::max(v, double(kShortestLength)), changed);
    case P::motorSpeed: return set(j.motorSpeed, v, changed);
    case P::motorTorque:
      return j.type == JointType::actuator ? set(j.maxMotorForce, v, changed) : set(j.motorTorque, v, changed);
    default: return false;
  }
}

bool set_gravity(WorldSettings& w, double v, bool& changed) {
  const double g = std::max(v, 0.0);
  const double x = w.gravity.x, y = w.gravity.y, length = std::hypot(x, y);
  // The direction is kept; a world without gravity gets it straight down.
  const double ux = length > 1e-9 ? x / length : 0, uy = length > 1e-9 ? y / length : -1;
  // Both components are set on a copy, so a refused one leaves the stored gravity whole. Gravity
  // (3, -4) turned to 10 becomes (6, -8).
  Vector2 next = w.gravity;
  if (!set(next.x, g * ux, changed) || !set(next.y, g * uy, changed)) return false;
  w.gravity = next;
  return true;
}

}  // namespace

ControlChange apply_control_value(SceneModel& scene, const ControlModel& control, double value) {
  // The limits may be stored either way round: a minimum of 10 with a maximum of 0 accepts 0 to
  // 10.
  const double lo = std::min(control.minimum, control.maximum), hi = std::max(control.minimum, control.maximum);
  if (!std::isfinite(value) || value < lo || value > hi) return {ControlOutcome::refused, {}};
  const SceneTarget target = find_target(scene, control.target);
  const P p = control.property;
  bool changed = false, done = false;
  if (p == P::gravity) {
    done = set_gravity(scene.worldSettings, value, changed);
  } else if (present_value(scene, target, p)) {
    switch (target.kind) {
      case SceneTarget::Kind::body: {
        BodyModel& b = scene.bodies[target.index];
        if (p == P::mass) {
          // The density scales so that density × area becomes the value.
          const double m = *present_value(scene, target, p);
          // Mass is proportional to density, so the area is not needed: density 2 and mass 6
          // turned to 9 give 2 × 1.5 = 3. A value or present mass of 0 gives density 0, which is
          // not written, and the outcome is unchanged.
          const double density = m > 0 && value > 0 ? b.material.density * (value / m) : 0;
          done = density > 0 && set(b.material.density, density, changed);
        } else {
          done = set_body(b, p, value, changed);
        }
        break;
      }
      case SceneTarget::Kind::joint: done = set_joint(scene.joints[target.index], p, value, changed); break;
      case SceneTarget::Kind::variable: done = set(scene.variables[target.index].value, value, changed); break;
      case SceneTarget::Kind::none:
      case SceneTarget::Kind::point: break;
    }
  }
  // Tested before the flag, which can already be raised when a later part of the same write was
  // refused.
  if (!done) return {ControlOutcome::unchanged, target};
  return {changed ? ControlOutcome::changed : ControlOutcome::unchanged, target};
}

}  // namespace lab
