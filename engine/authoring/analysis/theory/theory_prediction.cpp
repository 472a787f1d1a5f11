/*
 * Decides whether a textbook model can describe one body's motion and, if one can, has it fill the
 * samples. predict_theory first turns away set-ups that outside_the_models recognises, then builds
 * a world from the scene to measure the body, and passes both to choose_model, which picks a model
 * from the joints attached to the body. A refusal at any stage gives a prediction without a model
 * but with its sample interval set. The lookups for a joint's other body and anchors are declared
 * for the models too.
 */
#include "authoring/analysis/theory/theory_prediction.h"

#include <cmath>

#include "authoring/analysis/theory/theory_models.h"
#include "core/description/body_geometry.h"
#include "core/world/build_world.h"
#include "core/world/units.h"

namespace lab {

namespace {

bool charged(const BodyModel& b) { return b.charge && *b.charge != 0; }

// Set-ups whose forces no model follows: forces from formulas or from the
// page, another charge or mass that pulls, liquids, conditions that take
// the body out of the run, induction, and fields that act on it.
bool outside_the_models(const SceneModel& scene, std::size_t index) {
  const BodyModel& b = scene.bodies[index];
  if (b.formulaForce || b.removeCondition || b.freezeCondition || b.conductor || b.wire) return true;
  if (!scene.liquids.empty()) return true;
  for (const ForceModel& f : scene.forces) {
    if (f.body == b.id) return true;
  }
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    if (i == index) continue;
    const BodyModel& other = scene.bodies[i];
    // An unset charge and a charge of 0 count the same here, so two bodies must both carry charge
    // to rule the models out.
    if (charged(b) && charged(other)) return true;
    // A body without mass pulls on nothing, so a density or area of 0 leaves the models usable.
    if (scene.worldSettings.universalGravitation && double(other.material.density) * body_area(other).area > 0) {
      return true;
    }
  }
  for (const FieldRegion& r : scene.fieldRegions) {
    // A fluid region refuses every body, a region of another kind just a charged one. Where the
    // region lies is not tested.
    if (r.kind == FieldKind::fluid || charged(b)) return true;
  }
  return false;
}

bool spring_like(const JointModel& j) { return j.type == JointType::spring || j.type == JointType::damper; }

std::optional<TheoryPrediction> choose_model(const TheoryTask& task) {
  const SceneModel& scene = task.scene;
  const std::size_t index = task.body.index;
  const UniqueID& id = scene.bodies[index].id;
  std::vector<const JointModel*> connections;
  for (const JointModel& j : scene.joints) {
    if (j.bodyA != id && j.bodyB != id) continue;
    if (j.breakCondition || j.bodyA == j.bodyB) return std::nullopt;
    connections.push_back(&j);
  }
  const auto fixed_other = [&](const JointModel& j) {
    const std::optional<std::size_t> other = other_body(scene, j, index);
    return other && scene.bodies[*other].type == BodyType::staticBody;
  };
  // A single spring or damper leaves the switch through default and is judged by the loop below,
  // like several of them.
  if (connections.size() == 1) {
    const JointModel& j = *connections.front();
    switch (j.type) {
      case JointType::slot:
      case JointType::prismatic:
      case JointType::actuator: return slide(task, j);
      case JointType::pulley: return pulley(task, j);
      case JointType::revolute:
      case JointType::distance:
      case JointType::rope:
        if (fixed_other(j)) return pendulum(task, j);
        return std::nullopt;
      default: break;
    }
  }
  for (const JointModel* j : connections) {
    // A spring to a moving body moves with it, which free flight does not follow.
    if (!spring_like(*j) || !fixed_other(*j)) return std::nullopt;
  }
  // With no connections the loop has nothing to refuse, so an unattached body gets here with an
  // empty list.
  return free_flight(task, connections);
}

}  // namespace

std::optional<std::size_t> other_body(const SceneModel& scene, const JointModel& j, std::size_t body) {
  // The body must be one end of the joint: for a body that is neither, this would pick bodyA.
  const UniqueID& other = scene.bodies[body].id == j.bodyA ? j.bodyB : j.bodyA;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    if (scene.bodies[i].id == other) return i;
  }
  return std::nullopt;
}

Vector2 own_anchor(const SceneModel& scene, const JointModel& j, std::size_t body) {
  return scene.bodies[body].id == j.bodyA ? j.anchorA : j.anchorB;
}

Vector2 other_anchor(const SceneModel& scene, const JointModel& j, std::size_t body) {
  return scene.bodies[body].id == j.bodyA ? j.anchorB : j.anchorA;
}

TheoryPrediction predict_theory(const SceneModel& scene, std::size_t index, double duration) {
  TheoryPrediction none;
  const double unit = scale_of(scene).time;
  none.interval = unit / kTheorySamplesPerUnit;
  if (index >= scene.bodies.size()) return none;
  none.bodyID = scene.bodies[index].id;
  if (!(duration > 0) || outside_the_models(scene, index)) return none;
  // The task holds references into this world and to the measured body, so both must outlive the
  // choose_model call.
  const BuiltWorld built = build_world(scene);
  if (built.error || !built.adapter->world) return none;
  const std::optional<TheoryBody> body = theory_body(scene, *built.adapter, index);
  if (!body) return none;
  const double span = std::min(duration, kTheoryMaxUnits * unit);
  // The small subtraction keeps rounding noise from adding a step: 1 s at 1/240 s gives 240 steps,
  // not 241. A duration shorter than one interval still gives one step.
  const int steps = std::max(1, int(std::ceil(span / none.interval - 1e-9)));
  std::optional<TheoryPrediction> made = choose_model(TheoryTask{scene, *built.adapter, *body, steps, none.interval});
  if (!made) return none;
  made->bodyID = none.bodyID;
  made->interval = none.interval;
  made->mass = body->mass;
  made->inertia = body->inertia;
  return std::move(*made);
}

}  // namespace lab
