// The world settings: gravity, damping, switches, duration and the stop
// condition.
#include <algorithm>

#include "authoring/builders/mass_units.h"
#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"

namespace lab {

namespace {

// The range of moving masses, in the mass unit, that needs no unit of its own.
constexpr double kLowMass = 0.0001;
constexpr double kHighMass = 10000;

}  // namespace

Refusal edit_world(SceneModel& scene, const WorldEdit& e) {
  WorldSettings& w = scene.worldSettings;
  if (e.gravity && !e.gravity->valid) return refuse(edit_message::kPointForm);
  if (e.gravitationalConstant && !(*e.gravitationalConstant > 0)) return refuse(edit_message::kPositiveG);
  if (e.maxDuration && !(*e.maxDuration > 0)) return refuse(edit_message::kPositiveDuration);
  if (e.stopCondition) {
    if (Refusal r = check_condition(*e.stopCondition)) return r;
  }
  if (e.gravity) w.gravity = Vector2{float(e.gravity->x), float(e.gravity->y)};
  if (e.linearDamping) w.linearDamping = std::max(0.0f, *e.linearDamping);
  if (e.angularDamping) w.angularDamping = std::max(0.0f, *e.angularDamping);
  if (e.conserveEnergy) w.conserveEnergy = *e.conserveEnergy;
  if (e.schoolPhysics) w.schoolPhysics = *e.schoolPhysics;
  if (e.accurate) w.accurateIntegration = *e.accurate;
  if (e.universalGravitation) w.universalGravitation = *e.universalGravitation;
  if (e.gravitationalConstant) w.gravitationalConstant = *e.gravitationalConstant;
  if (e.maxDuration) w.maxDuration = *e.maxDuration;
  if (e.stopCondition) {
    if (e.stopCondition->find_first_not_of(" \t\r\n") == std::string::npos) {
      w.stopCondition.reset();
    } else {
      w.stopCondition = *e.stopCondition;
    }
  }
  // Off: the scene in metres, seconds and kilograms. On: engine units that
  // suit the bodies' masses, as the builders choose them.
  if (e.realScale == false) w.unitScale.reset();
  if (e.realScale == true) suit_mass_unit(scene, kLowMass, kHighMass);
  return std::nullopt;
}

}  // namespace lab
