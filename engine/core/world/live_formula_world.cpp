/*
 * Answers each question of a formula by reading the adapter at that moment and converting to SI,
 * so nothing is cached and nothing can go stale. Joint questions first go through record(), which
 * maps a scene joint index to its running record, and joint_length then takes the anchors from
 * that record. What cannot be answered comes back as NaN, or as false for a body, so it is not
 * mistaken for a real zero. The adapter is held by reference and must outlive this object.
 */
#include "core/world/live_formula_world.h"

#include <cmath>
#include <limits>

namespace lab {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Null for an index out of range or a joint without a running record; callers test for it.
const JointRecord* record(const Box2DAdapter& a, std::size_t joint) {
  if (joint >= a.jointRecordOf.size() || a.jointRecordOf[joint] < 0) return nullptr;
  return &a.jointRecords[static_cast<std::size_t>(a.jointRecordOf[joint])];
}

// World anchors of a built joint; false for a joint without two anchors.
bool anchors(const Box2DAdapter& a, const JointRecord& r, b2Vec2& pA, b2Vec2& pB) {
  if (r.joint) {
    pA = r.joint->GetAnchorA();
    pB = r.joint->GetAnchorB();
    return true;
  }
  // An engine spring has no Box2D joint to ask, so its body-local anchors are carried into the
  // world with the bodies' present positions and angles.
  if (r.engineSpring >= 0) {
    const EngineSpring& s = a.springs[static_cast<std::size_t>(r.engineSpring)];
    pA = s.bodyA->GetWorldPoint(s.localAnchorA);
    pB = s.bodyB->GetWorldPoint(s.localAnchorB);
    return true;
  }
  return false;
}

}  // namespace

double LiveFormulaWorld::time() const { return a_.scale.to_si(a_.physicsTime, dim::time); }

// The size of the vector without its direction: (3, -4) gives 5 before conversion.
double LiveFormulaWorld::gravity() const {
  const Vector2 g = a_.currentScene.worldSettings.gravity;
  return a_.scale.to_si(std::hypot(double(g.x), double(g.y)), dim::acceleration);
}

double LiveFormulaWorld::variable(std::size_t index) const {
  const auto& variables = a_.currentScene.variables;
  return index < variables.size() ? variables[index].value : kNaN;
}

bool LiveFormulaWorld::body(std::size_t index, BodyState& s) const {
  if (index >= a_.bodies.size() || !a_.bodies[index]) return false;
  const b2Body* b = a_.bodies[index];
  const Scale& k = a_.scale;
  s.x = k.to_si(b->GetPosition().x, dim::length);
  s.y = k.to_si(b->GetPosition().y, dim::length);
  s.vx = k.to_si(b->GetLinearVelocity().x, dim::velocity);
  s.vy = k.to_si(b->GetLinearVelocity().y, dim::velocity);
  s.angle = b->GetAngle();
  s.omega = k.to_si(b->GetAngularVelocity(), dim::frequency);
  s.m = k.to_si(b->GetMass(), dim::mass);
  // The acceleration stays zero when no earlier velocity is stored for this body. Otherwise it is
  // the mean over one step: from 2 to 2.5 in a step of 0.01 gives 50.
  s.ax = s.ay = 0;
  if (index < a_.velocitiesBeforeStep.size() && a_.fixedTimeStep > 0) {
    const b2Vec2 dv = b->GetLinearVelocity() - a_.velocitiesBeforeStep[index];
    s.ax = k.to_si(dv.x / a_.fixedTimeStep, dim::acceleration);
    s.ay = k.to_si(dv.y / a_.fixedTimeStep, dim::acceleration);
  }
  return true;
}

// The tension an engine spring applied at the last sub-step, otherwise the
// size of the joint's reaction force over the last sub-step.
double LiveFormulaWorld::joint_force(std::size_t joint) const {
  const JointRecord* r = record(a_, joint);
  if (!r) return kNaN;
  double force = kNaN;
  if (r->joint && a_.fixedTimeStep > 0) {
    // Box2D wants the inverse time step here, since it turns the stored impulse into a force;
    // hence the check for a positive step.
    force = r->joint->GetReactionForce(static_cast<float>(1.0 / a_.fixedTimeStep)).Length();
  } else if (r->engineSpring >= 0) {
    force = a_.springs[static_cast<std::size_t>(r->engineSpring)].tension;
  }
  return a_.scale.to_si(force, dim::force);
}

double LiveFormulaWorld::joint_length(std::size_t joint) const {
  const JointRecord* r = record(a_, joint);
  b2Vec2 pA, pB;
  if (!r || !anchors(a_, *r, pA, pB)) return kNaN;
  return a_.scale.to_si((pB - pA).Length(), dim::length);
}

}  // namespace lab
