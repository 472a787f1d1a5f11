/*
 * Works out which bodies school physics treats as material points. Dynamic bodies that are not
 * circles start as points, and a pass over the joints then clears those that a joint or a gear
 * keeps turning.
 */
#include "core/world/school_physics.h"

#include <unordered_map>

namespace lab {

bool school_physics(const SceneModel& scene) { return scene.worldSettings.schoolPhysics.value_or(false); }

namespace {

// Joints whose bodies keep turning: pins, motors, slots (a wheel turns
// freely on its axle) and welds.
bool keeps_turning(JointType t) {
  return t == JointType::revolute || t == JointType::motor || t == JointType::slot || t == JointType::weld;
}

}  // namespace

std::vector<bool> material_points(const SceneModel& scene) {
  std::vector<bool> point(scene.bodies.size(), false);
  if (!school_physics(scene)) return point;
  std::unordered_map<UniqueID, std::size_t> bodyIndex;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    const BodyModel& b = scene.bodies[i];
    // If an id occurs twice, emplace keeps the first body.
    bodyIndex.emplace(b.id, i);
    point[i] = b.type == BodyType::dynamicBody && b.shape.type != ShapeType::circle;
  }
  // Filled before the main loop, because a gear may be listed ahead of the joints it couples.
  std::unordered_map<UniqueID, const JointModel*> jointById;
  for (const JointModel& j : scene.joints) jointById.emplace(j.id, &j);
  auto turns = [&](const UniqueID& body) {
    if (auto it = bodyIndex.find(body); it != bodyIndex.end()) point[it->second] = false;
  };
  for (const JointModel& j : scene.joints) {
    if (keeps_turning(j.type)) {
      turns(j.bodyA);
      turns(j.bodyB);
    }
    if (j.type != JointType::gear) continue;
    // A gear names joints, not bodies, so the bodies on both coupled joints are cleared through
    // them.
    for (const auto& coupled : {j.gearJointA, j.gearJointB}) {
      if (!coupled) continue;
      if (auto it = jointById.find(*coupled); it != jointById.end()) {
        turns(it->second->bodyA);
        turns(it->second->bodyB);
      }
    }
  }
  return point;
}

}  // namespace lab
