#pragma once
// The world runtime of one applied scene: the Box2D world built from it, the
// maps between scene identities and Box2D objects, the engine's own joint
// elements, the clock and the set-up problems found while building.
#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/formula/formula.h"
#include "core/scene/model.h"
#include "core/support/shared_text.h"
#include "core/world/bullet_rule.h"
#include "core/world/setup_issue.h"
#include "core/world/sleep_thresholds.h"
#include "core/world/units.h"

namespace lab {

class ContactRules;
struct ForceRuntime;  // core/forces/force_runtime.h
class SubStepHook;    // core/world/sub_step_hook.h

// A spring, damper or separator that the engine drives itself.
struct EngineSpring {
  UniqueID joint;
  b2Body* bodyA = nullptr;
  b2Body* bodyB = nullptr;
  b2Vec2 localAnchorA;
  b2Vec2 localAnchorB;
  float restLength = 0;
  float stiffness = 0;
  float damping = 0;
  bool separator = false;
  // What it did at the last sub-step (before the first one: what it would
  // do at the start), for every readout: the tension along the line from A
  // to B (negative when it pushes) and the force on body B.
  float tension = 0;
  b2Vec2 pullOnB = b2Vec2_zero;
};

struct TorsionSpring {
  UniqueID joint;
  b2Body* bodyA = nullptr;
  b2Body* bodyB = nullptr;
  b2Vec2 localAnchorA;  // the anchor, in body A's coordinates
  float stiffness = 0;
  float damping = 0;
  float restAngle = 0;
};

// A length actuator: a rod whose length the engine changes from `startLength`
// at `speed` (scene units per second).
struct LengthActuator {
  UniqueID joint;
  b2DistanceJoint* rod = nullptr;
  float startLength = 0;
  float speed = 0;
};

// A slot with a radius: the anchor is held on an arc about `center`, a point
// fixed to body A.
struct CurvedSlot {
  UniqueID joint;
  b2DistanceJoint* arc = nullptr;
  b2Vec2 center;  // world, at the start
  float radius = 0;
};

// A body's motion as the solver holds it.
struct SolverBodyState {
  b2Transform transform;
  b2Vec2 velocity;
  float angularVelocity = 0;
};

// Per scene joint, what the engine built for it (at most one Box2D joint).
struct JointRecord {
  SharedText id;  // shared with the snapshots
  JointType type = JointType::distance;
  b2Joint* joint = nullptr;
  int engineSpring = -1;  // index into springs
  int torsionSpring = -1;
  bool softSpring = false;  // a spring built as a Box2D soft distance joint
  // Its Box2D joint has the scene joint's bodies swapped (a gear needs the
  // dynamic body as body B): Box2D's angles, positions, speeds and
  // reactions run the other way, and its anchors A and B are swapped.
  bool reversed = false;
};

struct Box2DAdapter {
  Box2DAdapter();
  ~Box2DAdapter();
  Box2DAdapter(const Box2DAdapter&) = delete;
  Box2DAdapter& operator=(const Box2DAdapter&) = delete;

  std::unique_ptr<b2World> world;
  std::unique_ptr<ContactRules> contactRules;  // the world refers to it
  // Identity lookups only; walks go through the scene's arrays.
  std::unordered_map<UniqueID, b2Body*> bodyMap;
  std::vector<SharedText> bodyIDs;        // by body index, shared with the snapshots; "" when not built
  std::vector<b2Body*> bodies;            // by body index; null when not built
  BulletRule bullets;                     // from the bodies as built
  std::unordered_map<UniqueID, b2Joint*> jointMap;
  std::vector<JointRecord> jointRecords;  // in scene order, for the joints built (gears last)
  std::vector<int> jointRecordOf;         // by joint index: its record, or -1
  SceneModel currentScene;                // in scene units
  Scale scale;
  SleepThresholds sleep;        // Box2D's, in scene units
  std::vector<double> slowFor;  // by body index: how long it has been slow by them
  double physicsTime = 0;
  double accumulatedTime = 0;
  double fixedTimeStep = 1.0 / 960.0;
  std::optional<double> requestedTimeStep;
  std::vector<EngineSpring> springs;
  std::vector<TorsionSpring> torsionSprings;
  std::vector<LengthActuator> lengthActuators;
  std::vector<b2PrismaticJoint*> axisGuides;
  std::vector<b2Body*> axisLockedBodies;
  std::vector<CurvedSlot> curvedSlots;
  std::optional<Formula> stopFormula;
  bool stopWasTrue = false;
  bool durationReached = false;  // the run has reached "maxDuration"
  bool stopRequested = false;
  // Body velocities before the last world step, by body index, kept while
  // formulas need accelerations.
  std::vector<b2Vec2> velocitiesBeforeStep;
  // The change of velocity over the sub-step before that one, divided by its
  // length: the accelerations the impact timing extrapolates with.
  std::vector<b2Vec2> accelerationsBeforeStep;
  // Every body's state before the current sub-step, by body index, and the
  // clock then: where the world goes back to when a sub-step leaves the
  // float range (see finite_guard.h).
  std::vector<SolverBodyState> stateBeforeStep;
  double timeBeforeStep = 0;
  // The world error that stopped the run; the world steps no more.
  std::optional<std::string> runError;
  // Body velocities as the last world step left them, before the engine's
  // corrections, by body index.
  std::vector<b2Vec2> solverVelocities;
  std::vector<SetupIssue> loadIssues;
  // The engine's own forces, built on first use (forces_of).
  std::unique_ptr<ForceRuntime> forces;
  // What a higher layer runs in every sub-step (the particle liquid), or none.
  std::unique_ptr<SubStepHook> subStepHook;

  // The body of a scene body identity, or null.
  b2Body* body(const UniqueID& id) const;
};

}  // namespace lab
