/*
 * Reduces the springs on a body to one equivalent oscillator on a single line. springs_by_body
 * groups the springs by body when a recording is reset; oscillation_state then takes one of those
 * lists with each recorded snapshot, and sums stiffness, damping and force along the line.
 */
#include "core/readouts/oscillation.h"

#include <cmath>

#include "core/world/joint_defaults.h"

namespace lab {

std::vector<std::vector<int>> springs_by_body(const SceneModel& scene) {
  std::vector<std::vector<int>> out(scene.bodies.size());
  for (std::size_t j = 0; j < scene.joints.size(); ++j) {
    const JointModel& m = scene.joints[j];
    if (m.type != JointType::spring) continue;
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
      const UniqueID& id = scene.bodies[i].id;
      // A spring between two scene bodies enters both their lists; one with both ends on the same
      // body enters its list once.
      if (id == m.bodyA || id == m.bodyB) out[i].push_back(int(j));
    }
  }
  return out;
}

std::optional<OscillationState> oscillation_state(const Box2DAdapter& a, const BodySnapshot& b,
                                                  const std::vector<int>& springs,
                                                  const std::vector<const JointSnapshot*>& joints) {
  if (springs.empty() || !b.dynamic || !(b.mass > 0)) return std::nullopt;
  const SceneModel& scene = a.currentScene;
  const UniqueID& id = scene.bodies[std::size_t(b.index)].id;
  double ux = 0, uy = 0;  // the line, pointing away from the other ends
  bool haveLine = false;
  double stiffness = 0, damping = 0, pull = 0;
  for (int j : springs) {
    const JointSnapshot* js = std::size_t(j) < joints.size() ? joints[std::size_t(j)] : nullptr;
    if (!js) continue;
    const JointModel& m = scene.joints[std::size_t(j)];
    const bool onB = m.bodyB == id;
    const Vector2 self = onB ? js->anchorB : js->anchorA;
    const Vector2 other = onB ? js->anchorA : js->anchorB;
    const double dx = double(self.x) - other.x, dy = double(self.y) - other.y;
    const double d = std::hypot(dx, dy);
    // Coinciding ends give no direction, and dx / d would divide by zero.
    if (!(d > 0)) continue;
    if (!haveLine) {
      ux = dx / d;
      uy = dy / d;
      haveLine = true;
    }
    const double k = std::max(0.0f, m.stiffness.value_or(joint_defaults::kStiffness));
    const double c = std::max(0.0f, m.damping.value_or(joint_defaults::kDamping));
    const double rest = m.restLength ? double(*m.restLength)
                                     : std::hypot(double(m.anchorB.x) - m.anchorA.x, double(m.anchorB.y) - m.anchorA.y);
    stiffness += k;
    damping += c;
    // The bracket is the cosine between this spring and the line, so a stretched spring on the
    // opposite side pulls with the other sign.
    pull -= k * (d - rest) * ((dx / d) * ux + (dy / d) * uy);
  }
  if (!haveLine || !(stiffness > 0)) return std::nullopt;
  const BodyModel& model = scene.bodies[std::size_t(b.index)];
  const Vector2 g = scene.worldSettings.gravity;
  pull += double(b.mass) * model.gravityScale * (double(g.x) * ux + double(g.y) * uy);
  OscillationState o;
  // With k = 10, rest length 1, mass 1 and gravity 10, a body hanging at d = 2.5 has pull −15 + 10
  // = −5, so x = 0.5; at d = 2 it balances and x = 0.
  o.x = -pull / stiffness;  // the restoring force is −k·x
  o.v = double(b.velocity.x) * ux + double(b.velocity.y) * uy;
  o.stiffness = stiffness;
  o.damping = damping;
  o.mass = b.mass;
  return o;
}

}  // namespace lab
