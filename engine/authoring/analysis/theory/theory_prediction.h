#pragma once
// The textbook prediction of one body's motion, for the theory curve drawn
// beside its recorded graph: free flight under the forces its set-up
// defines, a pendulum on a fixed pivot, one side of a pulley, or a slide
// along a straight slot. Worked out in SI from the scene document; bodies
// whose set-up no model matches have no prediction.
#include <optional>
#include <vector>

#include "core/readouts/trace_sample.h"
#include "core/scene/model.h"

namespace lab {

enum class TheoryModel { freeFlight, pendulum, pulley, slide };

// One predicted state, SI. `position` is the body origin's, `velocity` and
// `acceleration` its centre of mass's, `originVelocity` the origin's.
struct TheorySample {
  double t = 0;
  Vec2d position;
  Vec2d velocity;
  Vec2d acceleration;
  double angularVelocity = 0;
  double kineticEnergy = 0;
  double potentialEnergy = 0;
  Vec2d force;  // mass × acceleration
  Vec2d originVelocity;
};

// Samples per time unit of the scene, and the time units predicted at most
// (without a unit scale the time unit is the second).
inline constexpr double kTheorySamplesPerUnit = 240;
inline constexpr double kTheoryMaxUnits = 600;

struct TheoryPrediction {
  UniqueID bodyID;
  std::optional<TheoryModel> model;  // none: the body has no prediction
  double interval = 1 / kTheorySamplesPerUnit;  // s
  std::vector<TheorySample> samples;            // every `interval` from t = 0
  std::optional<double> endsAt;       // where the model stops holding (a landing, a slot's end)
  double mass = 0;     // kg, for the momenta the samples imply
  double inertia = 0;  // kg·m² about the centre of mass
};

// The prediction for the body at `body` of an SI scene (the document, unit
// scale and all) over `duration` seconds, at most kTheoryMaxUnits time
// units; no model when the body is out of range, the duration is not
// positive or no model fits.
TheoryPrediction predict_theory(const SceneModel& scene, std::size_t body, double duration);

}  // namespace lab
