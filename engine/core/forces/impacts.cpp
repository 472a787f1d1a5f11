#include "core/forces/impacts.h"

#include <algorithm>
#include <cmath>

#include "core/forces/body_motion.h"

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
    if (solidOnly && other->IsSensor()) continue;
    return e->other;
  }
  return nullptr;
}

}  // namespace

void apply_pass_through_resistance(Box2DAdapter& a, ForceRuntime&) {
  for (std::size_t i = 0; i < a.bodies.size(); ++i) {
    const ImpactMode* impact = impact_of(a, i);
    if (!impact || impact->kind != ImpactMode::Kind::passThrough) continue;
    b2Body* b = a.bodies[i];
    if (!is_pushable(b) || !touched(b, true)) continue;
    const b2Vec2 v = b->GetLinearVelocity();
    const float speed = v.Length();
    if (!(speed > 0)) continue;
    // The resistance slows the body down to rest at most; it never turns it back.
    const double most = b->GetMass() * speed / a.fixedTimeStep;
    const double size = std::min(std::fabs(a.scale.to_scene(impact->resistance, dim::force)), most);
    if (!(size > 0)) continue;
    b->ApplyForceToCenter(static_cast<float>(-size / speed) * v, true);
  }
}

void stick_on_impact(Box2DAdapter& a, ForceRuntime& f) {
  for (std::size_t i = 0; i < a.bodies.size(); ++i) {
    const ImpactMode* impact = impact_of(a, i);
    if (!impact || impact->kind != ImpactMode::Kind::stick) continue;
    if (f.stuck.size() <= i) f.stuck.resize(a.bodies.size(), false);
    if (f.stuck[i]) continue;
    b2Body* b = a.bodies[i];
    b2Body* other = touched(b, true);
    if (!other) continue;
    b2WeldJointDef def;
    def.Initialize(b, other, b->GetWorldCenter());
    def.collideConnected = false;
    if (a.world->CreateJoint(&def)) f.stuck[i] = true;
  }
}

}  // namespace lab
