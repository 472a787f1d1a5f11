#pragma once
// The captured state of the world after a tick, in scene units. Readouts
// and recordings work from snapshots, never from the live world.
#include <vector>

#include "core/scene/model.h"
#include "core/world/adapter.h"

namespace lab {

struct BodySnapshot {
  UniqueID id;
  Vector2 position;  // the body origin
  float angle = 0;
  Vector2 velocity;
  float angularVelocity = 0;
  bool awake = false;
  float mass = 0;
  float inertia = 0;  // about the centre of mass
  Vector2 worldCenter;
  // What the engine's forces did at the last sub-step (scene units).
  Vector2 appliedForce;  // pushes from the page
  Vector2 formulaForce;  // its formula force and point forces
  Vector2 dragForce;
  Vector2 fieldForce;  // fields, charges, gravitation, wires, induction
  Vector2 fluidForce;  // buoyancy and fluid drag
  float inductionEmf = 0;
  float inductionCurrent = 0;
  float inductionFlux = 0;
  double inductionHeat = 0;
};

struct JointSnapshot {
  UniqueID id;
  Vector2 anchorA;  // world
  Vector2 anchorB;
  Vector2 reactionForce;
  float reactionTorque = 0;
};

struct PhysicsSnapshot {
  double timestamp = 0;  // wall clock, seconds since 1970
  double physicsTime = 0;
  std::vector<BodySnapshot> bodies;  // built bodies in scene order
  std::vector<JointSnapshot> joints;  // built joints in scene order (gears last)
  std::vector<UniqueID> brokenJoints;
  std::vector<UniqueID> removedBodies;
};

PhysicsSnapshot take_snapshot(const Box2DAdapter& adapter);

// The same into `into`, reusing its storage: a snapshot is taken every tick.
void retake_snapshot(const Box2DAdapter& adapter, PhysicsSnapshot& into);

}  // namespace lab
