/*
 * Flattens the world and view settings into two JSON objects, one per function. Both also take the
 * scene's unit scale and write its units beside the settings. Optional settings mostly receive
 * their default here, so the reader of the JSON need not know the defaults; a few are passed on as
 * they are.
 */
#include "core/description/describe_settings.h"

#include "core/description/scene_refs.h"
#include "core/json/number_format.h"
#include "core/scene/enum_texts.h"

namespace lab {

namespace {

// Used only when the view has no number format at all; a format that is present brings its own
// digits.
constexpr int kDefaultDigits = 3;

}  // namespace

// realScale is simply the negation of the identity test on the scale. The damping values and
// durations are written as stored, with no conversion by that scale; timeUnit is written next to
// them.
std::string describe_world(const WorldSettings& w, const Scale& scale) {
  return JsonObject()
      .f32("linearDamping", w.linearDamping)
      .f32("angularDamping", w.angularDamping)
      .boolean("conserveEnergy", w.conserveEnergy)
      .boolean("schoolPhysics", w.schoolPhysics.value_or(false))
      .boolean("accurate", w.accurateIntegration)
      .boolean("universalGravitation", w.universalGravitation)
      .f64("gravitationalConstant", w.gravitationalConstant)
      .f64("maxDuration", w.maxDuration)
      .text("stopCondition", w.stopCondition)
      // On when the scene runs in a unit scale of its own (planets, particles).
      .boolean("realScale", !scale.is_identity())
      .f64("timeUnit", scale.time)
      .str();
}

// The flag for gravitation comes from the world settings, the remaining switches from the view
// settings.
std::string describe_view(const SceneModel& scene, const Scale& scale) {
  const ViewSettings& v = scene.viewSettings;
  JsonObject o;
  // Unset switches count as off, with two exceptions: graphsFromReference and fadePaths default to
  // on. Unset magnifications become 1, which leaves sizes unchanged, and unset snapping works on
  // both grid directions. Changing a default here changes how scenes that never stored the setting
  // are described.
  o.boolean("velocity", v.showVelocityVectors)
      .boolean("acceleration", v.showAccelerationVectors.value_or(false))
      .boolean("forces", v.showForceVectors)
      .boolean("values", v.showVectorValues.value_or(false))
      .boolean("paths", v.showBodyPaths.value_or(false))
      .f32("velocityScale", v.velocityVectorScale)
      .f32("forceScale", v.forceVectorScale)
      .f64("timeUnit", scale.time)
      .f64("massUnit", scale.mass)
      .f64("lengthUnit", scale.length)
      .boolean("energyBars", v.showEnergyBars.value_or(false))
      .boolean("strobe", v.showStrobe.value_or(false))
      .boolean("energyLabels", v.showEnergyLabels.value_or(false))
      .f64("strobeInterval", v.strobeInterval)
      .boolean("fieldLines", v.showFieldLines.value_or(false))
      .boolean("equipotentials", v.showEquipotentials.value_or(false))
      .boolean("orbits", v.showOrbits.value_or(false))
      .boolean("centerOfMass", v.showCenterOfMass.value_or(false))
      .boolean("systemCenterOfMass", v.showSystemCenterOfMass.value_or(false))
      // Absent: the graphs follow the reference body, as the series do.
      .boolean("graphsFromReference", v.graphsFromReference.value_or(true))
      .boolean("gravitation", scene.worldSettings.universalGravitation)
      .f64("playbackSpeed", v.playbackSpeed)
      .f32("magnification", v.viewportZoom.value_or(1))
      .boolean("grid", v.showGrid)
      .f32("gridSize", v.gridSize)
      .boolean("gridLabels", v.gridLabels.value_or(false))
      .text("gridSnap", enum_text(v.gridSnap.value_or(GridSnap::both)))
      .boolean("worldAxes", v.showAxes)
      .boolean("snapToGrid", v.snapToGrid.value_or(false))
      .boolean("fadePaths", v.fadeTrajectory.value_or(true))
      .boolean("components", v.showVectorComponents.value_or(false))
      .text("numberFormat", enum_text(v.numberFormat ? v.numberFormat->style : NumberStyle::automatic))
      .integer("digits", v.numberFormat ? v.numberFormat->digits : kDefaultDigits)
      .f32("bodyMagnification", v.bodyMagnification.value_or(1));
  // Written by hand as [x, y, angle], because pair_f32 makes arrays of two. The member is added
  // only when the view has measuring axes.
  if (v.measuringAxes) {
    std::string axes = "[";
    append_f32(axes, v.measuringAxes->origin.x);
    axes.push_back(',');
    append_f32(axes, v.measuringAxes->origin.y);
    axes.push_back(',');
    append_f32(axes, v.measuringAxes->angle);
    o.raw("axes", axes + "]");
  }
  // Separate steps are added only if set; gridSize is written in either case.
  if (v.gridSteps) o.raw("gridSteps", pair_f32(*v.gridSteps));
  return o.str();
}

}  // namespace lab
