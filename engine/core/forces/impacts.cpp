/*
 * Turns contacts into three effects: a braking force, a weld, and a record of time and speed. The
 * braking pass uses the contacts Box2D already holds and adds its force before the step; the other
 * two read the step's result afterwards. record_impacts takes the contacts gathered in
 * a.contactRules->begun and empties that list, while the other two walk f.impactBodies and look
 * for contacts through touched.
 */
#include "core/forces/impacts.h"

#include <algorithm>
#include <cmath>

#include "core/forces/body_motion.h"
#include "core/world/contact_rules.h"

namespace lab {

namespace {

const ImpactMode* impact_of(const Box2DAdapter& a, std::size_t i) {
  if (i >= a.currentScene.bodies.size() || !a.bodies[i]) return nullptr;
  const auto& impact = a.currentScene.bodies[i].impact;
  return impact ? &*impact : nullptr;
}

// The other body of the first touching contact, or null.
b2Body* touched(b2Body* b, bool solidOnly) {
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
    if (!e->contact->IsTouching()) continue;
    const b2Fixture* mine = e->contact->GetFixtureA()->GetBody() == b ? e->contact->GetFixtureA()
                                                                        : e->contact->GetFixtureB();
    const b2Fixture* other = mine == e->contact->GetFixtureA() ? e->contact->GetFixtureB() : e->contact->GetFixtureA();
    // Only the other fixture is tested, so a body that is itself a sensor still finds the solid it
    // overlaps.
    if (solidOnly && other->IsSensor()) continue;
    return e->other;
  }
  return nullptr;
}

// The offset from the step's start to the touch: s0 + v·τ + ½·a·τ² = 0,
// by Newton from the linear guess, within [−2h, h].
double touch_offset(double s0, double v, double acc, double h) {
  // The caller passes only v < 0, so v is never zero here. A gap of 0.01 closing at 2 gives 0.005;
  // an overlap of 0.01 gives -0.005, a touch before the step began.
  double tau = -s0 / v;
  for (int k = 0; k < 3; ++k) {
    const double slope = v + acc * tau;
    if (!(std::fabs(slope) > 0.000000001)) break;
    tau -= (s0 + v * tau + 0.5 * acc * tau * tau) / slope;
  }
  return std::isfinite(tau) ? std::clamp(tau, -2 * h, h) : 0.0;
}

b2Vec2 acceleration_of(const Box2DAdapter& a, int i) {
  return i >= 0 && std::size_t(i) < a.accelerationsBeforeStep.size() ? a.accelerationsBeforeStep[std::size_t(i)]
                                                                      : b2Vec2_zero;
}

}  // namespace

void record_impacts(Box2DAdapter& a, ForceRuntime& f) {
  if (!a.contactRules) return;
  std::vector<BegunContact>& begun = a.contactRules->begun;
  const double h = a.fixedTimeStep;
  const double start = a.physicsTime - h;  // the state the contacts were found in
  const int n = static_cast<int>(a.bodies.size());
  if (f.lastImpact.size() != a.bodies.size()) f.lastImpact.assign(a.bodies.size(), std::nullopt);
  for (const BegunContact& c : begun) {
    if (c.bodyA < 0 || c.bodyB < 0 || c.bodyA >= n || c.bodyB >= n) continue;
    const b2Vec2 accA = acceleration_of(a, c.bodyA), accB = acceleration_of(a, c.bodyB);
    const double vn = b2Dot(c.pointVelocityB - c.pointVelocityA, c.normal);
    if (!(vn < 0)) continue;  // not approaching
    const double an = b2Dot(accB - accA, c.normal);
    const double tau = touch_offset(c.separation, vn, an, h);
    // With a gap of 0.01, vn = -2 and an = -10, tau is about 0.00494 and the speed about 2.05.
    const double speed = std::fabs(vn + an * tau);
    const auto record = [&](int self, int other, b2Vec2 v, b2Vec2 acc) {
      b2Body* b = a.bodies[std::size_t(self)];
      if (!b) return;
      ImpactRecord r;
      r.time = start + tau;
      r.speed = speed;
      r.otherBody = other;
      r.velocityBefore = v + static_cast<float>(tau) * acc;
      r.velocityAfter = b->GetLinearVelocity();
      // A body with several new contacts in one step keeps the last one in the list.
      f.lastImpact[std::size_t(self)] = r;
    };
    record(c.bodyA, c.bodyB, c.velocityA, accA);
    record(c.bodyB, c.bodyA, c.velocityB, accB);
  }
  // Without this the same contacts would be recorded again after the next step.
  begun.clear();
}

void apply_pass_through_resistance(Box2DAdapter& a, ForceRuntime& f) {
  for (const std::size_t i : f.impactBodies) {
    const ImpactMode* impact = impact_of(a, i);
    if (!impact || impact->kind != ImpactMode::Kind::passThrough) continue;
    b2Body* b = a.bodies[i];
    if (!is_pushable(b) || !touched(b, true)) continue;
    const b2Vec2 v = b->GetLinearVelocity();
    const float speed = v.Length();
    if (!(speed > 0)) continue;
    // The resistance slows the body down to rest at most; it never turns it back.
    const double most = b->GetMass() * speed / a.fixedTimeStep;
    // Mass 2 at speed 0.1 with a step of 0.01 can take at most 20, so a resistance of 50 is cut to
    // 20. The fabs makes a negative resistance brake too.
    const double size = std::min(std::fabs(a.scale.to_scene(impact->resistance, dim::force)), most);
    if (!(size > 0)) continue;
    b->ApplyForceToCenter(static_cast<float>(-size / speed) * v, true);
  }
}

void stick_on_impact(Box2DAdapter& a, ForceRuntime& f) {
  for (const std::size_t i : f.impactBodies) {
    const ImpactMode* impact = impact_of(a, i);
    if (!impact || impact->kind != ImpactMode::Kind::stick) continue;
    if (f.stuck.size() <= i) f.stuck.resize(a.bodies.size(), false);
    // One weld per body: without the flag a new weld would be added after each step of contact.
    if (f.stuck[i]) continue;
    b2Body* b = a.bodies[i];
    b2Body* other = touched(b, true);
    if (!other) continue;
    b2WeldJointDef def;
    def.Initialize(b, other, b->GetWorldCenter());
    def.collideConnected = false;
    // The flag is set only once the joint exists. The weld is not entered in a.jointRecords here,
    // and break conditions refer to joints by their record.
    if (a.world->CreateJoint(&def)) f.stuck[i] = true;
  }
}

}  // namespace lab
