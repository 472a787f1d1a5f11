#pragma once
// One recorded sample of a body or body point, in scene units. Every graph
// quantity of a body is computed from its samples.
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
  Vec2d position;  // the body origin, or the point
  double angle = 0;
  Vec2d velocity;
  Vec2d acceleration;
  Vec2d force;  // mass x acceleration
  double kineticEnergy = 0;
  double potentialEnergy = 0;
  double totalEnergy = 0;
  double sceneKineticEnergy = 0;
  double scenePotentialEnergy = 0;
  double emf = 0;
  double current = 0;
  double jouleHeat = 0;
  double orbitalDistance = 0;
  double arealVelocity = 0;
  double angularVelocity = 0;
  double angularMomentum = 0;
  double momentum = 0;
  Vec2d sceneMomentum;
  double normalForce = 0;
  double friction = 0;
  std::optional<OscillationState> oscillation;
  double torqueAtOrigin = 0;
  double angularMomentumAtOrigin = 0;
  Vec2d linearMomentum;
};

}  // namespace lab
