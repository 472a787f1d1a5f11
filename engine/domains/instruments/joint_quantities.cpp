/*
 * Names the joint quantities, decides which joint types have them, and reads their values at one
 * moment. The kTexts table serves the lookup by name, the names and units, and the listing. The
 * has function gates both the listing and the reading, so a quantity that is not listed for a type
 * gives no value either. Values come from the joint's snapshot; only the length can fall back on
 * the model.
 */
#include "domains/instruments/joint_quantities.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lab {

namespace {

struct JointQuantityText {
  JointQuantity quantity;
  std::string_view name;
  std::string_view unit;
};

// The rows must follow the numeric order of JointQuantity, because text_of uses the enum value as
// the row index. A row out of place would give wrong names and units. The order is also that of
// joint_quantities_of.
constexpr JointQuantityText kTexts[] = {
    {JointQuantity::length, "Length", "m"},
    {JointQuantity::force, "Force", "N"},
    {JointQuantity::angleTurned, "Angle Turned", "°"},
    {JointQuantity::motorTorque, "Motor Torque", "N·m"},
    {JointQuantity::motorForce, "Motor Force", "N"},
    {JointQuantity::motorPower, "Motor Power", "W"},
    {JointQuantity::positionOnSlot, "Position on Slot", "m"},
    {JointQuantity::speedOnSlot, "Speed on Slot", "m/s"},
    {JointQuantity::tension, "Tension", "N"},
    {JointQuantity::torque, "Torque", "N·m"},
};

const JointQuantityText& text_of(JointQuantity q) { return kTexts[static_cast<std::size_t>(q)]; }

bool has(JointType t, JointQuantity q) {
  using T = JointType;
  const bool sliding = t == T::slot || t == T::prismatic || t == T::actuator;
  switch (q) {
    // A gear couples two joints and a torsion spring turns about one point:
    // neither has a length between two anchors.
    case JointQuantity::length: return t != T::gear && t != T::torsionSpring;
    case JointQuantity::force: return t != T::torsionSpring;
    case JointQuantity::angleTurned: return t == T::revolute || t == T::motor || t == T::torsionSpring;
    case JointQuantity::motorTorque: return t == T::motor;
    case JointQuantity::motorForce: return t == T::actuator;
    case JointQuantity::motorPower: return t == T::motor || t == T::actuator;
    case JointQuantity::positionOnSlot:
    case JointQuantity::speedOnSlot: return sliding;
    case JointQuantity::tension:
      return t == T::rope || t == T::distance || t == T::spring || t == T::damper || t == T::separator ||
             t == T::lengthActuator || t == T::pulley;
    case JointQuantity::torque: return t == T::revolute || t == T::motor || t == T::weld;
  }
  return false;
}

double distance(Vector2 a, Vector2 b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// The pointer leads into the snapshot and is good only as long as the snapshot's body list is. It
// is null when the body is not there.
const BodySnapshot* body_of(const PhysicsSnapshot& s, const UniqueID& id) {
  for (const BodySnapshot& b : s.bodies) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

std::optional<double> from(const std::optional<float>& v) {
  if (!v) return std::nullopt;
  return double(*v);
}

std::optional<double> motor_power(const JointModel& joint, const JointSnapshot& js, const PhysicsSnapshot* s) {
  // Sliding power is force times slide speed: 20 N at 0.5 m/s gives 10 W. When either is absent,
  // the turning case below is tried.
  if (js.motorForce && js.slideSpeed) return double(*js.motorForce) * *js.slideSpeed;
  if (!js.motorTorque || !s) return std::nullopt;
  const BodySnapshot* a = body_of(*s, joint.bodyA);
  const BodySnapshot* b = body_of(*s, joint.bodyB);
  // Without both bodies there is no relative speed, so the power is absent, not zero.
  if (!a || !b) return std::nullopt;
  // The turning speed is that of body B relative to body A: 4 N·m with B at 3 rad/s and A at 1
  // rad/s gives 8 W. The result is negative when the relative turning runs against the torque.
  return double(*js.motorTorque) * (double(b->angularVelocity) - a->angularVelocity);
}

}  // namespace

std::optional<JointQuantity> joint_quantity(std::string_view name) {
  for (const JointQuantityText& t : kTexts) {
    // The match is exact, including case and spaces; another spelling gives no quantity.
    if (t.name == name) return t.quantity;
  }
  return std::nullopt;
}

std::string_view joint_quantity_name(JointQuantity q) { return text_of(q).name; }
std::string_view joint_quantity_unit(JointQuantity q) { return text_of(q).unit; }

std::vector<JointQuantity> joint_quantities_of(JointType type) {
  std::vector<JointQuantity> out;
  for (const JointQuantityText& t : kTexts) {
    if (has(type, t.quantity)) out.push_back(t.quantity);
  }
  return out;
}

std::optional<double> joint_quantity_value(JointQuantity q, const JointModel& joint, const JointSnapshot* js,
                                           const PhysicsSnapshot* snapshot) {
  if (!has(joint.type, q)) return std::nullopt;
  if (!js) {
    // Without a snapshot of the world the length can still be told from the model. Once there is
    // one, a joint missing from it has no value at all.
    if (q != JointQuantity::length || snapshot) return std::nullopt;  // broken, or nothing recorded yet
    // A stored rest length wins over the anchors; without it, anchors at (0, 0) and (3, 4) give 5.
    return joint.restLength ? double(*joint.restLength) : distance(joint.anchorA, joint.anchorB);
  }
  switch (q) {
    case JointQuantity::length: return distance(js->anchorA, js->anchorB);
    // Only the magnitude is kept, so a reaction of (3, -4) reads 5, while the torque below keeps
    // its sign.
    case JointQuantity::force: return std::hypot(double(js->reactionForce.x), double(js->reactionForce.y));
    case JointQuantity::angleTurned:
      if (!js->angle) return std::nullopt;
      // Radians become degrees without wrapping here: an angle of 4π reads 720.
      return double(*js->angle) * 180 / std::numbers::pi;
    case JointQuantity::motorTorque: return from(js->motorTorque);
    case JointQuantity::motorForce: return from(js->motorForce);
    case JointQuantity::motorPower: return motor_power(joint, *js, snapshot);
    case JointQuantity::positionOnSlot: return from(js->translation);
    case JointQuantity::speedOnSlot: return from(js->slideSpeed);
    case JointQuantity::tension: return from(js->tension);
    case JointQuantity::torque: return double(js->reactionTorque);
  }
  return std::nullopt;
}

}  // namespace lab
