#pragma once
// The four textbook models. Each fills the samples of a prediction for one
// body, or gives none when the body's set-up is outside what it describes.
#include <optional>
#include <vector>

#include "authoring/analysis/theory/theory_body.h"

namespace lab {

// What every model works from: the SI scene, the world built from it, the
// body, and the samples to make (k = 0 ... steps at k·interval seconds).
struct TheoryTask {
  const SceneModel& scene;
  const Box2DAdapter& adapter;
  const TheoryBody& body;
  int steps = 0;
  double interval = 0;
};

// A rope that is slack at the start: the body flies freely until it is taut.
struct RopeLimit {
  Vec2d pivot;
  double length = 0;
};

// Free flight under gravity, damping, air drag, the driving force and the
// springs and dampers (`springs`, each to a fixed body); it ends where the
// body reaches a fixed body, or where a slack rope tightens.
std::optional<TheoryPrediction> free_flight(const TheoryTask& task, const std::vector<const JointModel*>& springs,
                                            const std::optional<RopeLimit>& rope = std::nullopt);

// A swing about the fixed body's anchor of a pin, rod or rope.
std::optional<TheoryPrediction> pendulum(const TheoryTask& task, const JointModel& connection);

// Uniform acceleration along a straight slot, prismatic guide or actuator.
std::optional<TheoryPrediction> slide(const TheoryTask& task, const JointModel& connection);

// One of two bodies hanging from a pulley.
std::optional<TheoryPrediction> pulley(const TheoryTask& task, const JointModel& connection);

// The other body of a connection, or none when it names no body of the scene.
std::optional<std::size_t> other_body(const SceneModel& scene, const JointModel& connection, std::size_t body);

// The connection's anchor on the body, and on the other body.
Vector2 own_anchor(const SceneModel& scene, const JointModel& connection, std::size_t body);
Vector2 other_anchor(const SceneModel& scene, const JointModel& connection, std::size_t body);

}  // namespace lab
