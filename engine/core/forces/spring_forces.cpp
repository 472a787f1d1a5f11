#include "core/forces/spring_forces.h"

#include <algorithm>

#include "core/world/contact_rules.h"

namespace lab {

namespace {

// Carries the body's velocities v, w half a sub-step ahead, from the change
// over the last sub-step.
void extrapolated(const ForceRuntime& f, b2Body* b, b2Vec2& v, float& w) {
  const int i = body_index(b);
  if (i < 0 || std::size_t(i) >= f.previousVelocity.size()) return;
  v += 0.5f * (v - f.previousVelocity[i]);
  w += 0.5f * (w - f.previousAngularVelocity[i]);
}

b2Vec2 point_velocity(const b2Body* b, b2Vec2 v, float w, b2Vec2 p) {
  return v + b2Cross(w, p - b->GetWorldCenter());
}

// The one force law of an engine spring: tension f = k·(d − L0) + c·(n·(uB −
// uA)) along n from A to B; a separator only pushes, and only while shorter
// than its rest length. Sets the spring's readouts; false when d is too
// small for a direction, with no force.
bool work_out(EngineSpring& s, const ForceRuntime* f, b2Vec2& pA, b2Vec2& pB, b2Vec2& n) {
  s.tension = 0;
  s.pullOnB = b2Vec2_zero;
  pA = s.bodyA->GetWorldPoint(s.localAnchorA);
  pB = s.bodyB->GetWorldPoint(s.localAnchorB);
  const b2Vec2 d = pB - pA;
  const float length = d.Length();
  if (length <= 0.000001f) return false;
  n = (1.0f / length) * d;
  b2Vec2 vA = s.bodyA->GetLinearVelocity(), vB = s.bodyB->GetLinearVelocity();
  float wA = s.bodyA->GetAngularVelocity(), wB = s.bodyB->GetAngularVelocity();
  if (f) {
    extrapolated(*f, s.bodyA, vA, wA);
    extrapolated(*f, s.bodyB, vB, wB);
  }
  const b2Vec2 du = point_velocity(s.bodyB, vB, wB, pB) - point_velocity(s.bodyA, vA, wA, pA);
  float tension = std::max(0.0f, s.stiffness) * (length - s.restLength) + std::max(0.0f, s.damping) * b2Dot(n, du);
  if (s.separator) tension = length < s.restLength ? std::min(tension, 0.0f) : 0.0f;
  s.tension = tension;
  s.pullOnB = -tension * n;
  return true;
}

}  // namespace

void apply_engine_springs(Box2DAdapter& a, ForceRuntime& f) {
  for (EngineSpring& s : a.springs) {
    if (!s.bodyA || !s.bodyB) continue;  // broken
    b2Vec2 pA, pB, n;
    if (!work_out(s, &f, pA, pB, n) || s.tension == 0) continue;
    s.bodyA->ApplyForce(s.tension * n, pA, true);
    s.bodyB->ApplyForce(s.pullOnB, pB, true);
  }
}

void note_engine_spring(EngineSpring& s) {
  b2Vec2 pA, pB, n;
  if (s.bodyA && s.bodyB) work_out(s, nullptr, pA, pB, n);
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
