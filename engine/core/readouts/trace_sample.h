#pragma once
// One recorded sample of a body or body point, in scene units. Every graph
// quantity of a body is computed from its samples. A sample keeps what the
// quantities need and no more: the snapshot's single-precision values as
// they are, the mass and inertia from which forces and momenta follow, and
// doubles only for what the engine works out in double (time, energies,
// moments). The parts that only some bodies have, and the values the whole
// scene shares at a time, are kept apart (see Trace and SceneSample).
#include <optional>

#include "core/scene/model.h"

namespace lab {

struct Vec2d {
  double x = 0;
  double y = 0;
};

// The motion along the line of the springs that hold a body, measured from
// the position where they and gravity balance.
struct OscillationState {
  double x = 0;
  double v = 0;
  double stiffness = 0;
  double mass = 0;
  double damping = 0;
};

struct BodyTraceSample {
  double t = 0;
  Vector2 position;  // the body origin, or the point
  float angle = 0;
  Vector2 velocity;
  Vector2 acceleration;
  float angularVelocity = 0;
  float mass = 0;     // 0 for a body that is not dynamic, and for points
  float inertia = 0;  // about the centre of mass; 0 as the mass
  Vector2 worldCenter;  // of the body, about which the moments are taken
  float normalForce = 0;  // magnitudes of the sums of the contact forces
  float friction = 0;
  double kineticEnergy = 0;
  double potentialEnergy = 0;
  double torqueAtOrigin = 0;

  Vec2d force() const { return {double(mass) * acceleration.x, double(mass) * acceleration.y}; }
  Vec2d linearMomentum() const { return {double(mass) * velocity.x, double(mass) * velocity.y}; }
  double angularMomentum() const { return double(inertia) * angularVelocity; }
  double totalEnergy() const { return kineticEnergy + potentialEnergy; }
};

// A conductor's induction readout (Part of the snapshot), 0 without one.
struct InductionSample {
  float emf = 0;
  float current = 0;
  double jouleHeat = 0;
};

// |r| and |r × v|/2 about the attracting body, 0 without one.
struct OrbitSample {
  double distance = 0;
  double arealVelocity = 0;
};

// What only some bodies add to a sample.
struct SampleExtras {
  InductionSample induction;
  OrbitSample orbit;
  std::optional<OscillationState> oscillation;
};

// The scene-wide values at a recorded time, the same for every body.
struct SceneSample {
  double t = 0;
  double kineticEnergy = 0;
  double potentialEnergy = 0;
  Vec2d momentum;  // of all dynamic bodies
};

// Everything a graph quantity reads of one sample.
struct SampleView {
  const BodyTraceSample& sample;
  const SampleExtras& extras;
  const SceneSample& scene;
};

}  // namespace lab
