#pragma once
// The values a joint uses for members its document leaves out.
#include <algorithm>
#include <cmath>

#include "core/scene/model.h"

namespace lab::joint_defaults {

inline constexpr float kStiffness = 50;
inline constexpr float kDamping = 5;
inline constexpr float kTurningSpeed = 3.14159265358979323846f;  // rad/s
inline constexpr float kSlidingSpeed = 0.5f;                     // m/s
inline constexpr float kLengthActuatorSpeed = 0.2f;
inline constexpr float kMotorTorque = 100;
inline constexpr float kMaxMotorForce = 100;
inline constexpr float kTorqueModeTorque = 5;
inline constexpr float kTorqueModeForce = 10;
// A motor "speed" no joint reaches: the motor then always pushes with its
// largest torque or force, which makes that a constant torque or force.
inline constexpr float kUnreachableSpeed = 1000000;
// A maximum length no spring reaches, finite so that the solver stays finite.
inline constexpr float kUnlimitedLength = 1.0e9f;
inline constexpr float kMinAxisLength = 0.000001f;
inline constexpr float kMinPulleyRatio = 0.1f;
inline constexpr float kMinGearRadius = 0.0001f;
inline constexpr float kMinSlotRadius = 0.0001f;

inline float stiffness(const JointModel& j) { return std::max(0.0f, j.stiffness.value_or(kStiffness)); }
inline float damping(const JointModel& j) { return std::max(0.0f, j.damping.value_or(kDamping)); }
inline bool torque_mode(const JointModel& j) { return j.motorMode == MotorMode::torque; }

// The unit sliding direction, (1, 0) when missing or too short.
inline Vector2 axis(const JointModel& j) {
  if (!j.axis) return {1, 0};
  const double len = std::hypot(double(j.axis->x), double(j.axis->y));
  if (len < kMinAxisLength) return {1, 0};
  return {float(j.axis->x / len), float(j.axis->y / len)};
}

}  // namespace lab::joint_defaults
