/*
 * Declares a partial change to the view and the two steps that use it: decode_view_edit builds a
 * ViewEdit from text, and apply_view_edit writes its present fields into a scene. edit_members
 * ties each field to its key in the request.
 */
#pragma once
// View settings changed without a reset (lab_view_edit): only the fields
// present change.
#include <optional>
#include <string>

#include "authoring/editing/edit_request.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

// An empty optional means "leave as is", so clearing a setting takes a value of its own: a
// strobeInterval of 0, a gridSnap of "both" or a referenceBody of -1.
struct ViewEdit {
  std::optional<double> strobeInterval;
  std::optional<bool> showGrid, showAxes, snapToGrid;
  std::optional<PairOrNumber> gridSteps;
  std::optional<bool> gridLabels;
  // Held as text and matched to a setting only when applied, where an unknown word changes
  // nothing.
  std::optional<std::string> gridSnap;
  std::optional<bool> fadeTrajectory, showVectorComponents, showVectorValues;
  std::optional<float> forceVectorScale, velocityVectorScale, bodyMagnification;
  std::optional<std::string> numberFormat;
  std::optional<int> digits;
  std::optional<bool> showBodyPaths, showVelocityVectors, showAccelerationVectors, showForceVectors,
      showEnergyLabels, showStrobe, showEnergyBars, showFieldLines, showEquipotentials, showOrbits,
      showCenterOfMass, showSystemCenterOfMass;
  // A position in the scene's body list at the moment the edit is applied.
  std::optional<int> referenceBody;
  std::optional<bool> graphsFromReference;
  std::optional<std::string> title;
};

// Offers each field with its key to a visitor that has an optional(key, field) member. A new field
// has to be added to the struct, here and in apply_view_edit; one left out here is never offered
// to the visitor.
template <class V>
void edit_members(ViewEdit& e, V& v) {
  v.optional("strobeInterval", e.strobeInterval);
  v.optional("showGrid", e.showGrid);
  v.optional("showAxes", e.showAxes);
  v.optional("snapToGrid", e.snapToGrid);
  v.optional("gridSteps", e.gridSteps);
  v.optional("gridLabels", e.gridLabels);
  v.optional("gridSnap", e.gridSnap);
  v.optional("fadeTrajectory", e.fadeTrajectory);
  v.optional("showVectorComponents", e.showVectorComponents);
  v.optional("showVectorValues", e.showVectorValues);
  v.optional("forceVectorScale", e.forceVectorScale);
  v.optional("velocityVectorScale", e.velocityVectorScale);
  v.optional("bodyMagnification", e.bodyMagnification);
  v.optional("numberFormat", e.numberFormat);
  v.optional("digits", e.digits);
  v.optional("showBodyPaths", e.showBodyPaths);
  v.optional("showVelocityVectors", e.showVelocityVectors);
  v.optional("showAccelerationVectors", e.showAccelerationVectors);
  v.optional("showForceVectors", e.showForceVectors);
  v.optional("showEnergyLabels", e.showEnergyLabels);
  v.optional("showStrobe", e.showStrobe);
  v.optional("showEnergyBars", e.showEnergyBars);
  v.optional("showFieldLines", e.showFieldLines);
  v.optional("showEquipotentials", e.showEquipotentials);
  v.optional("showOrbits", e.showOrbits);
  v.optional("showCenterOfMass", e.showCenterOfMass);
  v.optional("showSystemCenterOfMass", e.showSystemCenterOfMass);
  v.optional("referenceBody", e.referenceBody);
  v.optional("graphsFromReference", e.graphsFromReference);
  v.optional("title", e.title);
}

// The request from its text; none when it does not read.
std::optional<ViewEdit> decode_view_edit(std::string_view text);

// The view settings (and title) of `scene` changed as the edit says.
void apply_view_edit(SceneModel& scene, const ViewEdit& edit);

}  // namespace lab
