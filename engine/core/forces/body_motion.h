#pragma once
// Small facts about a body that several forces need.
#include <box2d/box2d.h>

#include "core/world/adapter.h"

namespace lab {

// A body the engine's forces move: dynamic with a positive mass.
inline bool is_pushable(const b2Body* b) { return b && b->GetType() == b2_dynamicBody && b->GetMass() > 0; }

// The velocity expected at the middle of the sub-step: half a sub-step of
// gravity (with the body's scale) and of the forces already known on it.
inline b2Vec2 mid_step_velocity(const Box2DAdapter& a, const b2Body* b, b2Vec2 knownForce) {
  const float half = static_cast<float>(a.fixedTimeStep / 2);
  b2Vec2 accel = b->GetGravityScale() * a.world->GetGravity();
  if (b->GetMass() > 0) accel += (1.0f / b->GetMass()) * knownForce;
  return b->GetLinearVelocity() + half * accel;
}

}  // namespace lab
