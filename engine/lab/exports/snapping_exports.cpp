// Exports that say where a dragged point or body lands: drawing snaps, the
// grid, surfaces and connection anchors. None of them changes the scene.
#include "authoring/snapping/grid_snap.h"
#include "authoring/snapping/snap_points.h"
#include "authoring/snapping/surface_snap.h"
#include "lab/exports/export.h"
#include "lab/exports/point_json.h"
#include "lab/lab.h"

namespace {

// The pointer leads into the scene's own list of bodies, so it holds only while that list is
// unchanged. An index out of range gives null, which the callers turn into a "null" answer.
const lab::BodyModel* body_at(const lab::Lab& lab, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= lab.scene.bodies.size()) return nullptr;
  return &lab.scene.bodies[std::size_t(index)];
}

// Every snap answers through here: the numbers and 1, or the JSON word null and 0, so an old
// result is never left to be taken for a new one.
std::int32_t json_result(lab::Lab& lab, const std::optional<std::string>& json) {
  lab::set_result_json(lab, json ? *json : "null");
  return json ? 1 : 0;
}

std::int32_t point_result(lab::Lab& lab, const std::optional<lab::Point>& p) {
  // Null has two causes the caller cannot tell apart: there was no point to snap to, or
  // scene_numbers refused a coordinate that is not finite or lies past the cap.
  return json_result(lab, p ? lab::scene_numbers({p->x, p->y}) : std::nullopt);
}

}  // namespace

LAB_EXPORT(lab_drawing_snap) std::int32_t lab_drawing_snap(float x, float y, float radius) {
  lab::Lab& lab = lab::the_lab();
  return point_result(lab, lab::drawing_snap(lab.scene, {x, y}, radius));
}

LAB_EXPORT(lab_grid_snap)
std::int32_t lab_grid_snap(std::int32_t body, float x, float y, float angle, float stepX, float stepY) {
  lab::Lab& lab = lab::the_lab();
  const lab::BodyModel* b = body_at(lab, body);
  // A scene that does not name a grid mode snaps in both.
  const lab::GridSnap mode = lab.scene.viewSettings.gridSnap.value_or(lab::GridSnap::both);
  return point_result(lab, b ? lab::grid_snap(*b, {{x, y}, angle}, {stepX, stepY}, mode) : std::nullopt);
}

LAB_EXPORT(lab_snap_body) std::int32_t lab_snap_body(std::int32_t body, float x, float y, float angle, float tolerance) {
  lab::Lab& lab = lab::the_lab();
  std::optional<lab::Pose> pose;
  // The surface snap needs the whole scene and the body's index, so body_at serves only as the
  // range check before the cast.
  if (body_at(lab, body)) pose = lab::snap_to_surface(lab.scene, std::size_t(body), {{x, y}, angle}, tolerance);
  // The angle is the third number and passes the same cap as the coordinates.
  return json_result(lab, pose ? lab::scene_numbers({pose->position.x, pose->position.y, pose->angle}) : std::nullopt);
}

LAB_EXPORT(lab_snapped_anchor) std::int32_t lab_snapped_anchor(std::int32_t body, float x, float y, float tolerance) {
  lab::Lab& lab = lab::the_lab();
  const lab::BodyModel* b = body_at(lab, body);
  return point_result(lab, b ? lab::snapped_anchor(*b, {x, y}, tolerance) : std::nullopt);
}
