#pragma once
// A body's physics settings beyond its shape and material: air resistance,
// gravity scale, damping, sensing, light, test charge, charge, wire
// current, conduction, a periodic force, impacts, collisions.
#include <optional>
#include <string>
#include <vector>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct BodyPhysicsPlan {
  std::string body;
  std::optional<bool> airDrag;
  std::optional<float> dragLinear, dragQuadratic;
  std::optional<float> gravityScale;
  std::optional<float> linearDamping, angularDamping;
  std::optional<bool> sensor;
  std::optional<std::string> light;  // "none", "mirror", "glass", "opaque"
  std::optional<double> refractiveIndex;
  std::optional<bool> probe;
  std::optional<float> charge;
  std::optional<double> wireCurrent, wireLength;
  std::optional<std::string> conductor;  // "rod", "loop", anything else: none
  std::optional<float> resistance;
  std::optional<bool> periodicForce;
  std::optional<float> amplitude, frequency, angle, phase;  // N, Hz, degrees
  std::optional<std::string> impact;  // "stick", "pass_through" or "through", anything else: bounce
  std::optional<float> impactResistance;
  std::optional<bool> collidesWithMoving;
};

// The settings a specification gives, in the order a report names them.
enum class BodySetting {
  airDrag, gravityScale, damping, sensor, light, refractiveIndex, probe, charge, wire, conductor,
  periodicForce, impact, collidesWithMoving
};
std::vector<BodySetting> settings_given(const BodyPhysicsPlan& plan);

// Applies the settings given to the named body and returns its index.
// Air resistance switched on without values is b = 0.1 N·s/m, c = 0; a
// conductor's resistance is 1 Ω and a wire 1 m long unless given;
// negative drag and damping are taken as 0. Refusals: unknownBody;
// "refractive_index must be at least 1."; "light is none, mirror, glass or
// opaque."; "impact_resistance must be zero or more."; numbers that are
// not finite.
Result<std::size_t> set_body_physics(SceneModel& scene, const BodyPhysicsPlan& plan);

}  // namespace lab
