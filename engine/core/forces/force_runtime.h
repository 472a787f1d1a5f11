#pragma once
// The engine's own forces of one world: what each sub-step applies on top of
// the solver, compiled once from the scene in scene units, and the readout
// caches the forces leave behind. Rebuilt with the world on every apply.
#include <box2d/box2d.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/formula/formula.h"
#include "core/world/adapter.h"
#include "core/world/impact_record.h"

namespace lab {

// A push from the page; `remaining` sub-steps, or none until switched off.
struct AppliedForce {
  std::size_t body = 0;
  b2Vec2 force;
  std::optional<std::int64_t> remaining;
};

struct HandGrab {
  std::size_t body = 0;
  b2Vec2 localPoint;
  b2Vec2 target;
  float maxForce = 0;
};

struct HandReading {
  std::size_t body = 0;
  b2Vec2 point;
  b2Vec2 target;
  b2Vec2 force;
};

struct BodyFormulas {
  std::size_t body = 0;
  std::optional<Formula> x, y, torque;
};

struct PointForce {
  std::size_t model = 0;  // index into the scene's forces
  std::size_t body = 0;
  b2Vec2 localPoint;
  bool turnsWithBody = false;
  std::optional<Formula> x, y, torque;
  // This sub-step's values, scene units: the force turned to world axes.
  b2Vec2 force = b2Vec2_zero;
  float torqueValue = 0;
};

struct MotorFormula {
  std::size_t joint = 0;  // index into the adapter's joint records
  bool torqueMode = false;
  bool sliding = false;
  Formula formula;
};

struct Conditions {
  std::vector<std::pair<std::size_t, Formula>> breakJoint;  // joint record index
  std::vector<std::pair<std::size_t, Formula>> removeBody;  // body index
  std::vector<std::pair<std::size_t, Formula>> freezeBody;
};

// What the forces of the last sub-step left on each body, scene units.
struct ForceReadout {
  b2Vec2 formulaForce = b2Vec2_zero;
  float formulaTorque = 0;
  std::optional<b2Vec2> pointForcePoint;
  b2Vec2 pointForce = b2Vec2_zero;
  b2Vec2 drag = b2Vec2_zero;
  b2Vec2 fieldForce = b2Vec2_zero;
  b2Vec2 fluidForce = b2Vec2_zero;
};

// A conductor's induction at the last sub-step.
struct InductionState {
  double emf = 0, current = 0, flux = 0;
  b2Vec2 force = b2Vec2_zero;
  double torque = 0;
};

// Where the accurate integration carried a free-flying body this sub-step:
// the end state in double precision, and the float state the world holds
// once the body is placed there.
struct AccurateFlight {
  std::size_t body = 0;
  double x = 0, y = 0, vx = 0, vy = 0;  // centre of mass, world
  b2Vec2 center;
  b2Vec2 velocity;
};

struct ForceRuntime {
  std::vector<AppliedForce> applied;
  std::vector<AppliedForce> endedThisStep;
  std::optional<HandGrab> hand;
  std::optional<HandReading> handReading;
  std::optional<double> handTime;  // scene time of the first grab since the apply
  std::vector<BodyFormulas> bodyFormulas;
  std::vector<PointForce> pointForces;
  std::vector<MotorFormula> motorFormulas;
  Conditions conditions;
  bool hasFormulas = false;
  // Velocities at the previous sub-step, by body index, for the springs'
  // half-step extrapolation; empty after a push, an impulse or a new grab.
  std::vector<b2Vec2> previousVelocity;
  std::vector<float> previousAngularVelocity;
  // Forces known before drag and fields act (applied, driving, formula), by body index.
  std::vector<b2Vec2> knownForce;
  std::vector<ForceReadout> readouts;  // by body index
  // The bodies that carry each per-body force, by index in scene order: the
  // sub-step passes walk these rather than every body.
  std::vector<std::size_t> draggedBodies;     // air drag
  std::vector<std::size_t> drivenBodies;      // a driving force
  std::vector<std::size_t> conductorBodies;   // induction
  std::vector<std::size_t> impactBodies;      // an impact mode
  std::vector<std::size_t> fieldBodies;       // a charge or a wire
  std::vector<InductionState> induction;  // by body index
  std::vector<double> inductionHeat;      // Joule heat so far, by body index
  std::vector<bool> stuck;  // stick bodies already welded, by body index
  std::vector<std::optional<ImpactRecord>> lastImpact;  // the latest, by body index
  std::vector<AccurateFlight> accurateFlights;  // of the current sub-step
  std::vector<double> accuratePiece;  // the last integration piece, by body index
  // The flight placed at the end of the last sub-step, by body index: the
  // next sub-step goes on from its double state while the world still holds
  // exactly what was placed, so float rounding does not build up.
  std::vector<std::optional<AccurateFlight>> accuratePlaced;
  std::vector<UniqueID> brokenJoints;   // by the break conditions, in order
  std::vector<UniqueID> removedBodies;  // by the remove conditions
  std::optional<double> energyReference;
  bool conservative = false;
};

// The runtime of the adapter's world, built on first use.
ForceRuntime& forces_of(Box2DAdapter& adapter);

// Forget what depends on the motion so far: after a push, an impulse or a
// new grab the energy bookkeeping, the spring history and the accurate
// integration's step sizes start again.
void restart_motion_history(ForceRuntime& f);

}  // namespace lab
