/*
 * Lists the names offered for a target: a joint's follow from its type, a body's or point's are
 * the graph quantities less the groups for which the scene lacks a conductor, universal
 * gravitation or a dynamic body on a spring, and other targets get none.
 */
#include "domains/instruments/meter_choices.h"

#include <algorithm>

#include "core/readouts/oscillation.h"
#include "core/readouts/quantities.h"
#include "domains/instruments/joint_quantities.h"

namespace lab {

namespace {

// Inclusive ranges of the numbers quantity_info takes; if quantities are renumbered, these must
// move with them or the wrong names are held back.
enum : int { kFirstInduction = 20, kLastInduction = 22, kFirstOrbit = 23, kLastOrbit = 24 };
enum : int { kFirstOscillation = 33, kLastOscillation = 41 };

bool some_conductor(const SceneModel& scene) {
  return std::any_of(scene.bodies.begin(), scene.bodies.end(), [](const BodyModel& b) { return b.conductor.has_value(); });
}

bool some_oscillator(const SceneModel& scene) {
  const std::vector<std::vector<int>> springs = springs_by_body(scene);
  for (std::size_t i = 0; i < springs.size() && i < scene.bodies.size(); ++i) {
    if (!springs[i].empty() && scene.bodies[i].type == BodyType::dynamicBody) return true;
  }
  return false;
}

std::vector<std::string> body_choices(const SceneModel& scene) {
  const bool induction = some_conductor(scene);
  const bool orbits = scene.worldSettings.universalGravitation;
  const bool oscillation = some_oscillator(scene);
  std::vector<std::string> out;
  // Number 0 is not offered. In a scene with none of the three features, 20 to 24 and 33 to 41 are
  // skipped.
  for (int q = 1; q < kQuantityCount; ++q) {
    if (q >= kFirstInduction && q <= kLastInduction && !induction) continue;
    if (q >= kFirstOrbit && q <= kLastOrbit && !orbits) continue;
    if (q >= kFirstOscillation && q <= kLastOscillation && !oscillation) continue;
    out.push_back(quantity_info(q).name);
  }
  return out;
}

}  // namespace

std::vector<std::string> meter_choices(const SceneModel& scene, SceneTarget target) {
  switch (target.kind) {
    case SceneTarget::Kind::body:
    case SceneTarget::Kind::point: return body_choices(scene);
    case SceneTarget::Kind::joint: {
      std::vector<std::string> out;
      for (JointQuantity q : joint_quantities_of(scene.joints[target.index].type)) {
        out.emplace_back(joint_quantity_name(q));
      }
      return out;
    }
    case SceneTarget::Kind::variable:
    case SceneTarget::Kind::none: return {};
  }
  return {};
}

}  // namespace lab
