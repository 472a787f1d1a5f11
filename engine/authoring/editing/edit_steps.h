#pragma once
// One function per edit, each changing the working copy or refusing; the
// request's dispatcher (apply_edit.cpp) calls them. Grouped by the file
// that holds them.
#include <vector>

#include "authoring/drawing/drawing_options.h"
#include "authoring/editing/edit_request.h"
#include "authoring/editing/edit_support.h"
#include "core/world/units.h"

namespace lab {

// The request's settings that other edits use.
struct EditOptions {
  std::optional<float> snap;  // set a placed body down on a surface within this distance
  bool lift = false;          // ... unless it is lifted off
  std::optional<PointArg> grid;
  std::optional<float> connectTolerance;
};

// body_moves.cpp: moving and removing bodies with what they carry.
Refusal edit_move(SceneModel& scene, const MoveEdit& e, const EditOptions& options);
Refusal edit_move_bodies(SceneModel& scene, const MoveBodiesEdit& e);
Refusal edit_remove_bodies(SceneModel& scene, const std::vector<int>& bodies);
// Puts body `index` at `to`, carrying its forces' points, its connections'
// ends, the pivot markers of its pins and the chains on it (ruler and
// protractor ends fixed to a body are kept in its frame and go with it as
// they are). Returns the other bodies moved.
std::vector<std::size_t> move_body(SceneModel& scene, std::size_t index, const Pose& to);

// body_settings.cpp: a body's look, order and mass properties.
Refusal edit_body_color(SceneModel& scene, const BodyColorEdit& e);
Refusal edit_body_image(SceneModel& scene, const BodyImageEdit& e);
Refusal edit_body_vectors(SceneModel& scene, const BodyVectorsEdit& e);
Refusal edit_mass_properties(SceneModel& scene, const MassPropertiesEdit& e);
Refusal edit_order(SceneModel& scene, const OrderEdit& e);

// body_physics.cpp: a body's physics settings and extras.
Refusal edit_body_physics(SceneModel& scene, const BodyPhysicsEdit& e);
Refusal edit_body_extras(SceneModel& scene, const BodyExtrasEdit& e);

// shape_edits.cpp: polygons, rounded corners, slopes.
Refusal edit_polygon(SceneModel& scene, const PolygonEdit& e);
Refusal edit_make_polygon(SceneModel& scene, int body);
Refusal edit_round_corners(SceneModel& scene, const RoundCornersEdit& e);
Refusal edit_wedge(SceneModel& scene, const WedgeEdit& e);

// compound_edits.cpp: bodies of several parts.
Refusal edit_join(SceneModel& scene, int body);
Refusal edit_split(SceneModel& scene, int body);

// force_edits.cpp
Refusal edit_add_force(SceneModel& scene, const AddForceEdit& e);
Refusal edit_update_force(SceneModel& scene, const UpdateForceEdit& e);
Refusal edit_remove_force(SceneModel& scene, int index);

// variable_edits.cpp
Refusal edit_add_variable(SceneModel& scene, const AddVariableEdit& e);
Refusal edit_update_variable(SceneModel& scene, const UpdateVariableEdit& e);
Refusal edit_remove_variable(SceneModel& scene, int index);

// point_edits.cpp: marked points of bodies.
Refusal edit_add_point(SceneModel& scene, const AddPointEdit& e);
Refusal edit_update_point(SceneModel& scene, const UpdatePointEdit& e);
Refusal edit_remove_point(SceneModel& scene, int index);

// label_edits.cpp
Refusal edit_add_label(SceneModel& scene, const AddLabelEdit& e);
Refusal edit_update_label(SceneModel& scene, const UpdateLabelEdit& e);
Refusal edit_remove_label(SceneModel& scene, int index);

// world_edit.cpp
Refusal edit_world(SceneModel& scene, const WorldEdit& e);

// contact_pair_edit.cpp
Refusal edit_contact_pair(SceneModel& scene, const ContactPairEdit& e);

// joint_edits.cpp: a connection's settings and its removal.
Refusal edit_update_joint(SceneModel& scene, const UpdateJointEdit& e);
Refusal edit_remove_joint(SceneModel& scene, int index);

// connection_ends.cpp: ends put down by the end rule.
Refusal edit_move_joint_end(SceneModel& scene, const MoveJointEndEdit& e);
Refusal edit_loose(SceneModel& scene, const LooseEdit& e);

// builder_edits.cpp: what the scene builders make.
Refusal edit_add(SceneModel& scene, const BodyPlan& plan, const EditOptions& options);
Refusal edit_update(SceneModel& scene, const UpdateEdit& e);
Refusal edit_drawn(SceneModel& scene, const DrawnEdit& e, const DrawingOptions& drawing, const EditOptions& options);
Refusal edit_add_shape(SceneModel& scene, const AddShapeEdit& e);
Refusal edit_connect(SceneModel& scene, ConnectionPlan plan, const EditOptions& options);
Refusal edit_mechanism(SceneModel& scene, const MechanismEdit& e);
Refusal edit_gears(SceneModel& scene, const GearsEdit& e);
Refusal edit_add_field(SceneModel& scene, const AddAtEdit& e);
Refusal edit_cut(SceneModel& scene, const CutEdit& e);
Refusal edit_combine(SceneModel& scene, const CombineEdit& e);
Refusal edit_mirror(SceneModel& scene, const MirrorEdit& e);

// teaching_edits.cpp: exercise, lesson, problem, solution and checks.
Refusal edit_checks(SceneModel& scene, const Json& checks);

// instrument_edits.cpp: meters, controls and rulers.
Refusal edit_add_meter(SceneModel& scene, const AddMeterEdit& e);
Refusal edit_add_control(SceneModel& scene, const AddControlEdit& e);
Refusal edit_remove_meter(SceneModel& scene, int index);
Refusal edit_remove_control(SceneModel& scene, int index);
Refusal edit_add_joint_meter(SceneModel& scene, int joint);
Refusal edit_add_joint_control(SceneModel& scene, int joint);
Refusal edit_measure_along(SceneModel& scene, int body);

// domain_edits.cpp: optics, gases, circuits and the other domains (fields
// come from the builders).
Refusal edit_add_optics(SceneModel& scene, const AddAtEdit& e);
Refusal edit_add_gas(SceneModel& scene, const AddAtEdit& e);
Refusal edit_add_wave(SceneModel& scene, const AddAtEdit& e);
Refusal edit_add_circuit(SceneModel& scene, const AddCircuitEdit& e);
Refusal edit_add_liquid(SceneModel& scene, const AddLiquidEdit& e);
Refusal edit_liquid_resolution(SceneModel& scene, const std::string& resolution);
Refusal edit_replace_object(SceneModel& scene, const ReplaceObjectEdit& e);
Refusal edit_remove_object(SceneModel& scene, const RemoveObjectEdit& e);

// start_state.cpp: the state a reset returns to, from a state vector in
// lab_state's layout (scene units of `scale`).
Refusal edit_start_state(SceneModel& scene, const std::vector<double>& state, const Scale& scale);

// clipboard.cpp
Refusal edit_paste(SceneModel& scene, const PasteEdit& e);

}  // namespace lab
