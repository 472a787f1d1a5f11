// The state a reset returns to, taken from a state vector in lab_state's
// layout: six values per body (x, y, angle, vx, vy, ω), four per connection
// (its anchors), in the scene's units. Entries that are not numbers (a body
// removed or a connection broken during the run) keep what the scene had.
#include <cmath>
#include <string>

#include "authoring/editing/edit_steps.h"

namespace lab {

namespace {

constexpr std::size_t kHead = 6;
constexpr std::size_t kPerBody = 6;
constexpr std::size_t kPerJoint = 4;

bool numbers(const double* v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(v[i])) return false;
  }
  return true;
}

}  // namespace

Refusal edit_start_state(SceneModel& scene, const std::vector<double>& state, const Scale& scale) {
  const std::size_t bodies = scene.bodies.size(), joints = scene.joints.size();
  const std::size_t expected = kHead + kPerBody * bodies + kPerJoint * joints;
  if (state.size() != expected) {
    return refuse("startState: expected " + std::to_string(expected) + " numbers for " + std::to_string(bodies) +
                  " bodies and " + std::to_string(joints) + " connections");
  }
  const double length = scale.unit(dim::length), speed = scale.unit(dim::velocity);
  const double turning = scale.unit(dim::frequency);
  std::vector<Pose> from(bodies), to(bodies);
  for (std::size_t i = 0; i < bodies; ++i) {
    BodyModel& b = scene.bodies[i];
    from[i] = to[i] = pose_of(b);
    const double* v = &state[kHead + kPerBody * i];
    if (!numbers(v, kPerBody)) continue;
    const double values[kPerBody] = {v[0] * length, v[1] * length, v[2], v[3] * speed, v[4] * speed, v[5] * turning};
    for (std::size_t k = 0; k < kPerBody; ++k) {
      if (Refusal r = check_f32(values[k], "startState[" + std::to_string(kHead + kPerBody * i + k) + "]")) return r;
    }
    to[i] = Pose{{values[0], values[1]}, values[2]};
    b.transform = Transform{vector2(to[i].position), float(values[2])};
    b.velocity = Vector2{float(values[3]), float(values[4])};
    b.angularVelocity = float(values[5]);
  }
  // Forces act at the same point of their body (ruler and protractor ends
  // on a body are kept in its frame).
  auto carried = [&](const UniqueID& id, Vector2& p) {
    for (std::size_t i = 0; i < bodies; ++i) {
      if (scene.bodies[i].id == id) {
        p = vector2(carry_point(point(p), from[i], to[i]));
        return;
      }
    }
  };
  for (ForceModel& f : scene.forces) carried(f.body, f.point);
  for (std::size_t j = 0; j < joints; ++j) {
    const double* v = &state[kHead + kPerBody * bodies + kPerJoint * j];
    if (!numbers(v, kPerJoint)) continue;
    for (std::size_t k = 0; k < kPerJoint; ++k) {
      if (Refusal r = check_f32(v[k] * length, "startState[" + std::to_string(v - state.data() + k) + "]")) return r;
    }
    scene.joints[j].anchorA = Vector2{float(v[0] * length), float(v[1] * length)};
    scene.joints[j].anchorB = Vector2{float(v[2] * length), float(v[3] * length)};
  }
  return std::nullopt;
}

}  // namespace lab
