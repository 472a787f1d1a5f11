#pragma once
// The captured state of the world after a tick, in scene units. Readouts
// and recordings work from snapshots, never from the live world.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/scene/model.h"
#include "core/support/shared_text.h"
#include "core/world/adapter.h"
#include "core/world/impact_record.h"

namespace lab {

// One touching contact as it acts on the body: the solver's impulses of the
// last sub-step divided by its length.
struct ContactForce {
  int otherBody = -1;  // scene body index
  Vector2 normalForce;
  Vector2 frictionForce;
  Vector2 point;
};

struct BodySnapshot {
  SharedText id;
  int index = -1;  // in the scene's bodies
  Vector2 position;  // the body origin
  float angle = 0;
  Vector2 velocity;
  float angularVelocity = 0;
  // The velocity as Box2D's solver left it at the last world step, before
  // the engine's corrections (energy bookkeeping, accurate flight, freezing).
  Vector2 solverVelocity;
  bool awake = false;
  float mass = 0;     // density × area of its shape, for every body type
  float inertia = 0;  // about the centre of mass
  Vector2 worldCenter;
  bool dynamic = false;
  // The change of velocity over the last sub-step, divided by its length;
  // (0, 0) for bodies that are not dynamic.
  Vector2 acceleration;
  // Its contacts in the snapshot's `contacts` (see contacts_of), so that a
  // copied snapshot copies them as one block.
  std::uint32_t firstContact = 0;
  std::uint32_t contactCount = 0;
  // The sums of the normal and friction forces of the contacts that carry
  // the body: those pushing it against its gravity (every contact when it
  // has none).
  Vector2 supportNormalForce;
  Vector2 supportTractionForce;
  // What the engine's forces did at the last sub-step (scene units).
  Vector2 appliedForce;  // pushes from the page
  Vector2 formulaForce;  // its own formula force (scene forces are in the force arrows)
  Vector2 dragForce;
  Vector2 fieldForce;  // fields, charges, gravitation, wires
  Vector2 fluidForce;  // buoyancy and fluid drag
  Vector2 inductionForce;  // the Laplace force on a conductor
  float inductionEmf = 0;
  float inductionCurrent = 0;
  float inductionFlux = 0;
  double inductionHeat = 0;
  std::optional<ImpactRecord> lastImpact;  // its latest impact so far
};

struct JointSnapshot {
  SharedText id;
  int index = -1;  // in the scene's joints
  Vector2 anchorA;  // world
  Vector2 anchorB;
  Vector2 reactionForce;  // on body B; for engine springs, the spring's pull
  Vector2 forceOnA;       // the opposite, except where a rope runs over a wheel
  float reactionTorque = 0;
  std::optional<float> translation;  // along the axis of a slot or prismatic joint
  std::optional<float> angle;        // turned, of a revolute joint or torsion spring
  std::optional<float> slideSpeed;   // along the axis of a slot or prismatic joint
  std::optional<float> motorTorque;  // of a turning motor
  std::optional<float> motorForce;   // of a sliding motor (actuator)
  // The pull along a joint that holds its anchors together or apart (ropes,
  // rods, springs, dampers, separators, length actuators; a pulley's rope on
  // A's side): positive when it pulls the anchors together.
  std::optional<float> tension;
};

// A scene force on its body at the last sub-step, at its point.
struct ForceArrow {
  SharedText id;
  int model = -1;  // index in the scene's forces
  int body = -1;   // scene body index
  Vector2 point;
  Vector2 force;
};

// The hand's pull at the last sub-step.
struct HandArrow {
  int body = -1;  // scene body index
  Vector2 point;
  Vector2 target;
  Vector2 force;
};

struct PhysicsSnapshot {
  double timestamp = 0;  // wall clock, seconds since 1970
  double physicsTime = 0;
  std::vector<BodySnapshot> bodies;  // built bodies in scene order
  std::vector<ContactForce> contacts;  // of every body, body after body
  std::vector<JointSnapshot> joints;  // built joints in scene order (gears last)
  std::vector<UniqueID> brokenJoints;
  std::vector<UniqueID> removedBodies;
  std::vector<ForceArrow> forceArrows;  // in the order of the scene's forces
  std::optional<HandArrow> hand;

  // The touching contacts of one of its bodies, each as it acts on that body.
  std::span<const ContactForce> contacts_of(const BodySnapshot& b) const {
    return std::span<const ContactForce>(contacts).subspan(b.firstContact, b.contactCount);
  }
};

// A snapshot that readers and the history hold together. Once shared it is
// never written again: the next tick's snapshot goes into another object.
using SharedSnapshot = std::shared_ptr<const PhysicsSnapshot>;

PhysicsSnapshot take_snapshot(const Box2DAdapter& adapter);

// The same into `into`, reusing its storage: a snapshot is taken every tick.
void retake_snapshot(const Box2DAdapter& adapter, PhysicsSnapshot& into);

}  // namespace lab
