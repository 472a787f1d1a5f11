/*
 * Applies a view plan to a scene in two stages. set_view first edits a copy of the view settings
 * and resolves the bodies and vector words the plan names, returning an error at the first bad
 * value. It then writes the settings and the body's vectors together, so a refusal leaves the
 * scene unchanged. The switches go through write_switch, and the vector words through
 * body_vector_word, whose index selects the flag to set.
 */
#include "authoring/builders/view_settings.h"

#include <cmath>

#include "authoring/builders/builder_error.h"
#include "authoring/builders/builder_words.h"
#include "core/support/limits.h"

namespace lab {
namespace {

// Writes a switch into its view setting. Snapping and grid values are off
// when absent, so switching them off removes them.
void write_switch(ViewSettings& v, ViewSwitch which, bool on) {
  // There is no default case, so a compiler's switch warning can point out a ViewSwitch added
  // without a line here.
  switch (which) {
    case ViewSwitch::velocity: v.showVelocityVectors = on; return;
    case ViewSwitch::acceleration: v.showAccelerationVectors = on; return;
    case ViewSwitch::forces: v.showForceVectors = on; return;
    case ViewSwitch::components: v.showVectorComponents = on; return;
    case ViewSwitch::values: v.showVectorValues = on; return;
    case ViewSwitch::energyBars: v.showEnergyBars = on; return;
    case ViewSwitch::energyLabels: v.showEnergyLabels = on; return;
    case ViewSwitch::strobe: v.showStrobe = on; return;
    case ViewSwitch::paths: v.showBodyPaths = on; return;
    case ViewSwitch::centerOfMass: v.showCenterOfMass = on; return;
    case ViewSwitch::systemCenterOfMass: v.showSystemCenterOfMass = on; return;
    case ViewSwitch::orbits: v.showOrbits = on; return;
    case ViewSwitch::equipotentials: v.showEquipotentials = on; return;
    case ViewSwitch::fieldLines: v.showFieldLines = on; return;
    case ViewSwitch::grid: v.showGrid = on; return;
    case ViewSwitch::axes: v.showAxes = on; return;
    case ViewSwitch::gridLabels:
      if (on) v.gridLabels = true;
      else v.gridLabels.reset();
      return;
    case ViewSwitch::snapToGrid:
      if (on) v.snapToGrid = true;
      else v.snapToGrid.reset();
      return;
  }
}

}  // namespace

std::optional<std::size_t> body_vector_word(const std::string& word) {
  std::string w = normalized_word(word);
  // Input that carries no word break, such as "netforce", would otherwise miss the table's
  // "net_force".
  if (w == "netforce") w = "net_force";
  if (w == "freebody") w = "free_body";
  for (std::size_t i = 0; i < kBodyVectors.size(); ++i) {
    if (w == kBodyVectors[i].word) return i;
  }
  return std::nullopt;
}

std::optional<Error> set_view(SceneModel& scene, const ViewPlan& plan) {
  ViewSettings v = scene.viewSettings;
  for (const ViewSwitchName& s : kViewSwitches) {
    // The plan's array is indexed by the enum's value, so ViewSwitch must stay numbered from 0 and
    // kViewSwitchCount must cover it.
    if (const std::optional<bool>& on = plan.switches[std::size_t(s.which)]) write_switch(v, s.which, *on);
  }
  if (plan.strobeInterval) {
    // The comparison is negated so that NaN, which fails every ordering, is refused too; the same
    // form guards the grid steps.
    if (!(*plan.strobeInterval > 0) || !std::isfinite(*plan.strobeInterval)) return Error{"strobe_interval must be positive."};
    v.strobeInterval = *plan.strobeInterval;
  }
  if (plan.gridStep) {
    const float step = *plan.gridStep;
    if (!(step >= 0) || !(step <= limits::kMaxSceneCoordinate)) return Error{"grid_step must be 0 (automatic) or positive."};
    if (step == 0) {
      if (plan.gridStepY) return Error{"grid_step_y needs a grid_step (set, not automatic)."};
      v.gridSteps.reset();
    } else {
      // One step sets both axes, and grid_step_y then replaces y: 0.5 with 0.25 gives {0.5, 0.25}.
      // This block must therefore run before the next.
      v.gridSteps = Vector2{step, step};
    }
  }
  if (plan.gridStepY) {
    if (!(*plan.gridStepY > 0) || !(*plan.gridStepY <= limits::kMaxSceneCoordinate)) return Error{"grid_step_y must be positive."};
    // A y step may come alone when the scene already has grid steps, since `v` began as a copy of
    // its settings.
    if (!v.gridSteps) return Error{"grid_step_y needs a grid_step (set, not automatic)."};
    v.gridSteps->y = *plan.gridStepY;
  }
  if (plan.gridSnap) {
    const std::string w = normalized_word(*plan.gridSnap);
    if (w == "centre") v.gridSnap = GridSnap::centre;
    else if (w == "sides") v.gridSnap = GridSnap::edges;
    else if (w == "both") v.gridSnap.reset();
    else return Error{"grid_snap is centre, sides or both."};
  }
  if (plan.viewFrom) {
    if (plan.viewFrom->empty()) {
      v.referenceBodyID.reset();
    } else {
      Result<std::size_t> body = body_named(scene, *plan.viewFrom);
      if (!body) return Error{body.error()};
      v.referenceBodyID = scene.bodies[*body].id;
    }
  }
  std::optional<std::size_t> vectorsOf;
  // Starts from a fresh BodyVectors, so the list replaces the body's earlier choice and does not
  // add to it.
  BodyVectors vectors;
  if (plan.bodyVectors) {
    if (!plan.body) return Error{"body_vectors needs 'body'."};
    Result<std::size_t> body = body_named(scene, *plan.body);
    if (!body) return Error{body.error()};
    vectorsOf = *body;
    // The order must match kBodyVectors, because the word's index picks the flag: "net_force" is
    // entry 3 there and netForce is entry 3 here.
    std::optional<bool>* flags[] = {&vectors.velocity, &vectors.acceleration, &vectors.forces, &vectors.netForce,
                                    &vectors.path,     &vectors.strobe,       &vectors.freeBody};
    for (const std::string& word : *plan.bodyVectors) {
      const std::optional<std::size_t> i = body_vector_word(word);
      if (!i) return Error{"body_vectors are velocity, acceleration, forces, net_force, path, strobe, free_body."};
      *flags[*i] = true;
    }
  }
  scene.viewSettings = std::move(v);
  if (vectorsOf) scene.bodies[*vectorsOf].vectors = vectors;
  return std::nullopt;
}

}  // namespace lab
