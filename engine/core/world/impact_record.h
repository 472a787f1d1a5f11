#pragma once
// Contacts that begin during a sub-step, and the impacts made of them.
#include <box2d/box2d.h>

#include <optional>

namespace lab {

// A contact as it began inside the world step, at the step's start state:
// the normal points from body A to body B.
struct BegunContact {
  int bodyA = -1, bodyB = -1;  // scene body indices
  b2Vec2 normal = b2Vec2_zero;
  b2Vec2 point = b2Vec2_zero;
  float separation = 0;
  b2Vec2 pointVelocityA = b2Vec2_zero, pointVelocityB = b2Vec2_zero;
  b2Vec2 velocityA = b2Vec2_zero, velocityB = b2Vec2_zero;  // of the bodies
};

// A body hitting another, scene units; times are the estimated moment of touch.
struct ImpactRecord {
  double time = 0;
  double speed = 0;  // closing speed along the normal
  int otherBody = -1;
  b2Vec2 velocityBefore = b2Vec2_zero;
  b2Vec2 velocityAfter = b2Vec2_zero;  // at the end of the sub-step
};

}  // namespace lab
