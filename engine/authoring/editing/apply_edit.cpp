/*
 * Applies one edit request to a copy of the scene and returns either the changed scene or the text
 * of the first refusal. apply_edits runs the steps of the request's edit, then apply_build_edits
 * those of its build, in a fixed order on the same copy, so a later step works on what earlier
 * ones left. A refusal ends the run at once and the copy is dropped, so the caller never receives
 * a half-applied request.
 */
#include "authoring/editing/apply_edit.h"

#include "authoring/editing/edit_steps.h"
#include "core/support/translate.h"

namespace lab {

namespace {

// Empty text clears the member, so a request can remove a text without a separate flag. A request
// that leaves the field out never gets here, and the present text stays.
template <typename T>
void set_text_or_clear(std::optional<std::string>& member, const T& text) {
  if (text.empty()) {
    member.reset();
  } else {
    member = text;
  }
}

// An empty result means success, so each step's result is returned only when it holds a refusal.
// Several fields may be set at once; they run in the order written here, and moving a step changes
// which additions and removals it meets.
Refusal apply_edits(SceneModel& s, const Edit& e, const EditOptions& o, const EditContext& context) {
  if (e.add)
    if (Refusal r = edit_add(s, *e.add, o)) return r;
  if (e.update)
    if (Refusal r = edit_update(s, *e.update)) return r;
  if (e.move)
    if (Refusal r = edit_move(s, *e.move, o)) return r;
  // The single removal is wrapped as a list of one, so it shares its code with removeBodies in the
  // build edits.
  if (e.remove)
    if (Refusal r = edit_remove_bodies(s, {*e.remove})) return r;
  if (e.connect)
    if (Refusal r = edit_connect(s, *e.connect, o)) return r;
  if (e.removeJoint)
    if (Refusal r = edit_remove_joint(s, *e.removeJoint)) return r;
  // The drawing options come from the context and not from the edit, and this is the one step in
  // this function that reads the context.
  if (e.drawn)
    if (Refusal r = edit_drawn(s, *e.drawn, context.drawing, o)) return r;
  if (e.mechanism)
    if (Refusal r = edit_mechanism(s, *e.mechanism)) return r;
  if (e.gears)
    if (Refusal r = edit_gears(s, *e.gears)) return r;
  if (e.addOptics)
    if (Refusal r = edit_add_optics(s, *e.addOptics)) return r;
  if (e.addField)
    if (Refusal r = edit_add_field(s, *e.addField)) return r;
  if (e.addWave)
    if (Refusal r = edit_add_wave(s, *e.addWave)) return r;
  if (e.addGas)
    if (Refusal r = edit_add_gas(s, *e.addGas)) return r;
  if (e.addCircuit)
    if (Refusal r = edit_add_circuit(s, *e.addCircuit)) return r;
  if (e.addLiquid)
    if (Refusal r = edit_add_liquid(s, *e.addLiquid)) return r;
  if (e.liquidResolution)
    if (Refusal r = edit_liquid_resolution(s, *e.liquidResolution)) return r;
  if (e.replaceObject)
    if (Refusal r = edit_replace_object(s, *e.replaceObject)) return r;
  if (e.removeObject)
    if (Refusal r = edit_remove_object(s, *e.removeObject)) return r;
  if (e.exercise) s.exercise = *e.exercise;
  // Setting comes before removing, so an edit with both a new exercise and the remove flag ends
  // with none. A flag sent as false counts the same as one left out.
  if (e.removeExercise.value_or(false)) s.exercise.reset();
  if (e.lesson) s.lesson = *e.lesson;
  if (e.removeLesson.value_or(false)) s.lesson.reset();
  if (e.problem) set_text_or_clear(s.problem, *e.problem);
  if (e.solution) set_text_or_clear(s.solution, *e.solution);
  if (e.checks)
    if (Refusal r = edit_checks(s, e.checks->value)) return r;
  if (e.addMeter)
    if (Refusal r = edit_add_meter(s, *e.addMeter)) return r;
  if (e.addControl)
    if (Refusal r = edit_add_control(s, *e.addControl)) return r;
  if (e.removeMeter)
    if (Refusal r = edit_remove_meter(s, *e.removeMeter)) return r;
  if (e.removeControl)
    if (Refusal r = edit_remove_control(s, *e.removeControl)) return r;
  if (e.addJointMeter)
    if (Refusal r = edit_add_joint_meter(s, *e.addJointMeter)) return r;
  if (e.addJointControl)
    if (Refusal r = edit_add_joint_control(s, *e.addJointControl)) return r;
  if (e.bodyExtras)
    if (Refusal r = edit_body_extras(s, *e.bodyExtras)) return r;
  if (e.measureAlong)
    if (Refusal r = edit_measure_along(s, *e.measureAlong)) return r;
  if (e.addShape)
    if (Refusal r = edit_add_shape(s, *e.addShape)) return r;
  return std::nullopt;
}

// Follows the same rule as apply_edits: stop at the first refusal, return nothing on success. The
// context is used here for the start state steps, which need its scale and, for newStart, its
// present state.
Refusal apply_build_edits(SceneModel& s, const BuildEdits& e, const EditContext& context) {
  if (e.join)
    if (Refusal r = edit_join(s, *e.join)) return r;
  if (e.split)
    if (Refusal r = edit_split(s, *e.split)) return r;
  if (e.roundCorners)
    if (Refusal r = edit_round_corners(s, *e.roundCorners)) return r;
  if (e.bodyColor)
    if (Refusal r = edit_body_color(s, *e.bodyColor)) return r;
  if (e.addForce)
    if (Refusal r = edit_add_force(s, *e.addForce)) return r;
  if (e.updateForce)
    if (Refusal r = edit_update_force(s, *e.updateForce)) return r;
  if (e.removeForce)
    if (Refusal r = edit_remove_force(s, *e.removeForce)) return r;
  if (e.addVariable)
    if (Refusal r = edit_add_variable(s, *e.addVariable)) return r;
  if (e.updateVariable)
    if (Refusal r = edit_update_variable(s, *e.updateVariable)) return r;
  if (e.removeVariable)
    if (Refusal r = edit_remove_variable(s, *e.removeVariable)) return r;
  if (e.addPoint)
    if (Refusal r = edit_add_point(s, *e.addPoint)) return r;
  if (e.updatePoint)
    if (Refusal r = edit_update_point(s, *e.updatePoint)) return r;
  if (e.removePoint)
    if (Refusal r = edit_remove_point(s, *e.removePoint)) return r;
  if (e.world)
    if (Refusal r = edit_world(s, *e.world)) return r;
  if (e.bodyVectors)
    if (Refusal r = edit_body_vectors(s, *e.bodyVectors)) return r;
  if (e.wedge)
    if (Refusal r = edit_wedge(s, *e.wedge)) return r;
  if (e.massProperties)
    if (Refusal r = edit_mass_properties(s, *e.massProperties)) return r;
  if (e.polygon)
    if (Refusal r = edit_polygon(s, *e.polygon)) return r;
  if (e.makePolygon)
    if (Refusal r = edit_make_polygon(s, *e.makePolygon)) return r;
  if (e.contactPair)
    if (Refusal r = edit_contact_pair(s, *e.contactPair)) return r;
  if (e.bodyImage)
    if (Refusal r = edit_body_image(s, *e.bodyImage)) return r;
  if (e.paste)
    if (Refusal r = edit_paste(s, *e.paste)) return r;
  if (e.moveBodies)
    if (Refusal r = edit_move_bodies(s, *e.moveBodies)) return r;
  if (e.removeBodies)
    if (Refusal r = edit_remove_bodies(s, *e.removeBodies)) return r;
  if (e.cut)
    if (Refusal r = edit_cut(s, *e.cut)) return r;
  if (e.combine)
    if (Refusal r = edit_combine(s, *e.combine)) return r;
  if (e.mirror)
    if (Refusal r = edit_mirror(s, *e.mirror)) return r;
  if (e.order)
    if (Refusal r = edit_order(s, *e.order)) return r;
  if (e.updateJoint)
    if (Refusal r = edit_update_joint(s, *e.updateJoint)) return r;
  if (e.moveJointEnd)
    if (Refusal r = edit_move_joint_end(s, *e.moveJointEnd)) return r;
  if (e.loose)
    if (Refusal r = edit_loose(s, *e.loose)) return r;
  // With an empty present state there is nothing to start from, so the request is passed over
  // without a refusal and the steps after it still run.
  if (e.newStart.value_or(false) && !context.presentState.empty())
    if (Refusal r = edit_start_state(s, context.presentState, context.scale)) return r;
  // Runs after newStart through the same function, so when a request carries both, the explicit
  // start state is applied last.
  if (e.startState)
    if (Refusal r = edit_start_state(s, *e.startState, context.scale)) return r;
  if (e.bodyPhysics)
    if (Refusal r = edit_body_physics(s, *e.bodyPhysics)) return r;
  if (e.addLabel)
    if (Refusal r = edit_add_label(s, *e.addLabel)) return r;
  if (e.updateLabel)
    if (Refusal r = edit_update_label(s, *e.updateLabel)) return r;
  if (e.removeLabel)
    if (Refusal r = edit_remove_label(s, *e.removeLabel)) return r;
  return std::nullopt;
}

}  // namespace

Result<SceneModel> apply_edit(const SceneModel& current, const EditRequest& request, const EditContext& context) {
  SceneModel scene = current;
  const Edit& e = request.edit;
  // Gathered once so that the steps that take options all see the same values. A lift that is left
  // out counts as false, while the snap, grid and connect tolerance are handed on as they came.
  const EditOptions options{e.snap, e.lift.value_or(false), e.grid, e.connectTolerance};
  if (Refusal r = apply_edits(scene, e, options, context)) return Error{r->description};
  // Reached only when the whole edit went through; a refusal here also discards what apply_edits
  // did, because the scene returned on success is the only way out for the copy.
  if (Refusal r = apply_build_edits(scene, request.build, context)) return Error{r->description};
  // Stamped last, after both sets of steps have succeeded. A request with no field set also gets
  // here and so still gets a new date.
  scene.metadata.modifiedAt = current_date();
  return scene;
}

}  // namespace lab
