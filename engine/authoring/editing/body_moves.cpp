// Moving bodies, one or several, and removing them.
#include <algorithm>
#include <set>

#include "authoring/connections/carrying.h"
#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "authoring/builders/scene_removal.h"
#include "authoring/snapping/grid_snap.h"
#include "authoring/snapping/surface_snap.h"

namespace lab {

namespace {

// True for an empty list, so an edit that names no bodies is accepted and changes nothing.
bool all_bodies(const SceneModel& scene, const std::vector<int>& indices) {
  return std::all_of(indices.begin(), indices.end(),
                     [&](int i) { return i >= 0 && std::size_t(i) < scene.bodies.size(); });
}

}  // namespace

// Returns the indices of the bodies the carry took along, so that edit_move_bodies can avoid
// shifting them a second time.
std::vector<std::size_t> move_body(SceneModel& scene, std::size_t index, const Pose& to) {
  // The plan has to be made while the body still stands at its old pose; apply_carry then changes
  // the scene from that plan.
  const Carry carry = plan_carry(scene, index, to);
  std::vector<std::size_t> others;
  for (const CarriedBody& b : carry.bodies) others.push_back(b.body);
  apply_carry(scene, index, to, carry);
  return others;
}

Refusal edit_move(SceneModel& scene, const MoveEdit& e, const EditOptions& options) {
  BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  Pose to{{e.x, e.y}, e.angle ? double(*e.angle) : double(body->transform.angle)};
  if (options.grid) {
    if (!options.grid->valid) return refuse(edit_message::kPointForm);
    const GridSnap mode = scene.viewSettings.gridSnap.value_or(GridSnap::both);
    if (std::optional<Point> p = grid_snap(*body, to, {options.grid->x, options.grid->y}, mode)) to.position = *p;
  }
  // Surface snapping starts from the pose the grid step left and has the last word, so the body
  // may end up off the grid. A lift, or a distance of zero or less, skips it.
  if (options.snap && *options.snap > 0 && !options.lift) {
    if (std::optional<Pose> rest = snap_to_surface(scene, std::size_t(e.body), to, *options.snap)) to = *rest;
  }
  move_body(scene, std::size_t(e.body), to);
  return std::nullopt;
}

Refusal edit_move_bodies(SceneModel& scene, const MoveBodiesEdit& e) {
  if (!all_bodies(scene, e.bodies)) return refuse(edit_message::kNoSuchBody);
  const Point shift{e.dx ? double(*e.dx) : 0.0, e.dy ? double(*e.dy) : 0.0};
  // A body that went along with one moved before it (a pivot marker, a
  // chain link) is not moved again.
  std::set<std::size_t> moved;
  for (int i : e.bodies) {
    const std::size_t index = std::size_t(i);
    // Also drops repeated indices. With bodies {2, 5, 2}, where moving 2 carries 5 along, the set
    // is {2, 5} after the first turn and the other two entries are skipped.
    if (!moved.insert(index).second) continue;
    const Pose from = pose_of(scene.bodies[index]);
    for (std::size_t other : move_body(scene, index, {from.position + shift, from.angle})) moved.insert(other);
  }
  return std::nullopt;
}

Refusal edit_remove_bodies(SceneModel& scene, const std::vector<int>& bodies) {
  if (!all_bodies(scene, bodies)) return refuse(edit_message::kNoSuchBody);
  // Ids are collected before anything is removed, because indices shift as soon as a body leaves
  // the list.
  std::vector<UniqueID> ids;
  for (int i : bodies) ids.push_back(scene.bodies[std::size_t(i)].id);
  remove_bodies(scene, ids);
  return std::nullopt;
}

}  // namespace lab
