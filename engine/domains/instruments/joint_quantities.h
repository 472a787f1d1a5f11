#pragma once
// What a meter on a joint reads: the joint quantities with their units,
// which of them each kind of joint has, and their values from the joint's
// snapshot.
#include <optional>
#include <string_view>
#include <vector>

#include "core/scene/model.h"
#include "core/world/snapshot.h"

namespace lab {

enum class JointQuantity {
  length,
  force,
  angleTurned,
  motorTorque,
  motorForce,
  motorPower,
  positionOnSlot,
  speedOnSlot,
  tension,
  torque
};

std::optional<JointQuantity> joint_quantity(std::string_view name);
std::string_view joint_quantity_name(JointQuantity q);
std::string_view joint_quantity_unit(JointQuantity q);

// The quantities a joint of this type has, in their order.
std::vector<JointQuantity> joint_quantities_of(JointType type);

// The quantity's value (scene units; angles in degrees), none when the joint
// does not have it. `js` is the joint's snapshot in `snapshot`; without one
// (no snapshot yet) only the length reads, as the joint's own length.
std::optional<double> joint_quantity_value(JointQuantity q, const JointModel& joint, const JointSnapshot* js,
                                           const PhysicsSnapshot* snapshot);

}  // namespace lab
