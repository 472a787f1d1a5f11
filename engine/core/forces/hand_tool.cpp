#include "core/forces/hand_tool.h"

#include <algorithm>
#include <cmath>

namespace lab {

namespace {

constexpr float kOmega = 31.415924f;  // 10π rad/s: 5 Hz
constexpr float kDampingRatio = 0.7f;
constexpr float kLeastMass = 0.000001f;

b2Vec2 length_to_scene(const Box2DAdapter& a, b2Vec2 p) {
  return b2Vec2(static_cast<float>(a.scale.to_scene(p.x, dim::length)),
                static_cast<float>(a.scale.to_scene(p.y, dim::length)));
}

// The cap on the pull is a magnitude: a negative value caps at its size
// instead of turning the pull around; a NaN cap pulls not at all.
float pull_limit(const Box2DAdapter& a, float maxForceSI) {
  const double limit = std::fabs(a.scale.to_scene(maxForceSI, dim::force));
  return std::isnan(limit) ? 0.0f : static_cast<float>(std::min<double>(limit, 3.0e38));
}

}  // namespace

bool hand(Box2DAdapter& a, long long index, b2Vec2 localPointSI, b2Vec2 targetSI, float maxForceSI) {
  ForceRuntime& f = forces_of(a);
  const bool known = index >= 0 && static_cast<unsigned long long>(index) < a.bodies.size();
  b2Body* b = known ? a.bodies[static_cast<std::size_t>(index)] : nullptr;
  const bool finite = std::isfinite(localPointSI.x) && std::isfinite(localPointSI.y) && std::isfinite(targetSI.x) &&
                      std::isfinite(targetSI.y);
  if (!b || b->GetType() != b2_dynamicBody || !finite) {
    f.hand.reset();
    f.handReading.reset();
    return false;
  }
  const std::size_t i = static_cast<std::size_t>(index);
  if (!f.hand || f.hand->body != i) {
    // A new grab puts energy in from outside.
    restart_motion_history(f);
    if (!f.handTime) f.handTime = a.physicsTime;
  }
  f.hand = HandGrab{i, length_to_scene(a, localPointSI), length_to_scene(a, targetSI), pull_limit(a, maxForceSI)};
  b->SetAwake(true);
  return true;
}

void apply_hand(Box2DAdapter& a, ForceRuntime& f) {
  if (!f.hand) return;
  const HandGrab& g = *f.hand;
  b2Body* b = g.body < a.bodies.size() ? a.bodies[g.body] : nullptr;
  if (!b) {
    f.hand.reset();
    f.handReading.reset();
    return;
  }
  const float m = std::max(b->GetMass(), kLeastMass);
  const b2Vec2 p = b->GetWorldPoint(g.localPoint);
  const b2Vec2 u = b->GetLinearVelocityFromWorldPoint(p);
  b2Vec2 force = (m * kOmega * kOmega) * (g.target - p) - (2 * kDampingRatio * m * kOmega) * u;
  const float size = force.Length();
  if (size > g.maxForce) force = (size > 0 ? g.maxForce / size : 0.0f) * force;
  b->ApplyForce(force, p, true);
  f.energyReference.reset();  // work from outside: the bookkeeping starts again
  f.handReading = HandReading{g.body, p, g.target, force};
}

}  // namespace lab
