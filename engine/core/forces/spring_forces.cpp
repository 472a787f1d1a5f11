#include "core/forces/spring_forces.h"

#include <algorithm>

#include "core/world/contact_rules.h"

namespace lab {

namespace {

// The body's velocities half a sub-step ahead of the last two sub-steps.
void extrapolated(const ForceRuntime& f, b2Body* b, b2Vec2& v, float& w) {
  v = b->GetLinearVelocity();
  w = b->GetAngularVelocity();
  const int i = body_index(b);
  if (i < 0 || std::size_t(i) >= f.previousVelocity.size()) return;
  v += 0.5f * (v - f.previousVelocity[i]);
  w += 0.5f * (w - f.previousAngularVelocity[i]);
}

b2Vec2 point_velocity(const b2Body* b, b2Vec2 v, float w, b2Vec2 p) {
  return v + b2Cross(w, p - b->GetWorldCenter());
}

}  // namespace

void apply_engine_springs(Box2DAdapter& a, ForceRuntime& f) {
  for (const EngineSpring& s : a.springs) {
    if (!s.bodyA || !s.bodyB) continue;  // broken
    const b2Vec2 pA = s.bodyA->GetWorldPoint(s.localAnchorA);
    const b2Vec2 pB = s.bodyB->GetWorldPoint(s.localAnchorB);
    const b2Vec2 d = pB - pA;
    const float length = d.Length();
    if (length <= 0.000001f) continue;
    const b2Vec2 n = (1.0f / length) * d;
    b2Vec2 vA, vB;
    float wA, wB;
    extrapolated(f, s.bodyA, vA, wA);
    extrapolated(f, s.bodyB, vB, wB);
    const b2Vec2 du = point_velocity(s.bodyB, vB, wB, pB) - point_velocity(s.bodyA, vA, wA, pA);
    float tension = std::max(0.0f, s.stiffness) * (length - s.restLength) + std::max(0.0f, s.damping) * b2Dot(n, du);
    if (s.separator) tension = length < s.restLength ? std::min(tension, 0.0f) : 0.0f;
    if (tension == 0) continue;
    s.bodyA->ApplyForce(tension * n, pA, true);
    s.bodyB->ApplyForce(-tension * n, pB, true);
  }
}

void apply_torsion_springs(Box2DAdapter& a, ForceRuntime&) {
  for (const TorsionSpring& s : a.torsionSprings) {
    if (!s.bodyA || !s.bodyB) continue;
    const float torque = -s.stiffness * (s.bodyB->GetAngle() - s.bodyA->GetAngle() - s.restAngle) -
                         s.damping * (s.bodyB->GetAngularVelocity() - s.bodyA->GetAngularVelocity());
    if (torque == 0) continue;
    s.bodyB->ApplyTorque(torque, true);
    s.bodyA->ApplyTorque(-torque, true);
  }
}

void keep_spring_history(const Box2DAdapter& a, ForceRuntime& f) {
  if (a.springs.empty()) return;
  f.previousVelocity.resize(a.bodies.size());
  f.previousAngularVelocity.resize(a.bodies.size());
  for (std::size_t i = 0; i < a.bodies.size(); ++i) {
    const b2Body* b = a.bodies[i];
    f.previousVelocity[i] = b ? b->GetLinearVelocity() : b2Vec2_zero;
    f.previousAngularVelocity[i] = b ? b->GetAngularVelocity() : 0.0f;
  }
}

}  // namespace lab
