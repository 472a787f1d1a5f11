/*
 * Putting an end down takes two steps. place_end only reads the scene and answers with a point and
 * perhaps a body index; settle_connection_end then rewires the joint, adds a pivot marker where no
 * body holds the end, and adjusts the length. In between, move_connection_end turns the holder's
 * index into an identity, because settling can remove bodies and shift the indices.
 */
#include "authoring/connections/end_rule.h"

#include <algorithm>
#include <cmath>

#include "authoring/connections/body_lookup.h"
#include "authoring/connections/pivot_marker.h"
#include "authoring/geometry/body_outline.h"
#include "authoring/snapping/snap_points.h"
#include "core/support/limits.h"

namespace lab {

namespace {

bool takes_end(const SceneModel& scene, std::size_t i, Point p, double tolerance) {
  const BodyModel& b = scene.bodies[i];
  return !is_pivot_marker(b) && outline_distance(b, pose_of(b), p) <= tolerance;
}

}  // namespace

bool end_may_change_body(JointType type) {
  switch (type) {
    case JointType::spring:
    case JointType::rope:
    case JointType::distance:
    case JointType::damper:
    case JointType::separator:
    case JointType::lengthActuator: return true;
    default: return false;
  }
}

std::optional<EndPlacement> place_end(const SceneModel& scene, JointType type, std::optional<std::size_t> present,
                                      std::optional<std::size_t> other, Point point, double tolerance) {
  // Written as a negated test so that NaN, which fails both comparisons, is turned away together
  // with infinite and far points.
  if (!(std::fabs(point.x) <= limits::kMaxSceneCoordinate && std::fabs(point.y) <= limits::kMaxSceneCoordinate))
    return std::nullopt;
  if (std::isnan(tolerance)) tolerance = kDefaultEndTolerance;
  std::optional<std::size_t> taker;
  // The present body is asked first, so a body lying on top of it does not take the end over.
  if (present && *present < scene.bodies.size() && takes_end(scene, *present, point, tolerance)) {
    taker = present;
  } else {
    for (std::size_t i = scene.bodies.size(); i-- > 0;) {
      if (i == present || i == other) continue;
      if (takes_end(scene, i, point, tolerance)) {
        taker = i;
        break;
      }
    }
  }
  // For a type whose ends stay on their bodies, a taker found by the search above is no use: only
  // the present body will do.
  if (!end_may_change_body(type) && (!taker || taker != present)) return std::nullopt;
  if (!taker) return EndPlacement{point, std::nullopt};
  const std::optional<Point> at = snapped_anchor(scene.bodies[*taker], point, tolerance);
  return EndPlacement{at.value_or(point), taker};
}

std::optional<EndPlacement> place_connection_end(const SceneModel& scene, std::size_t joint, int end, Point point,
                                                 double tolerance) {
  if (joint >= scene.joints.size() || (end != 0 && end != 1)) return std::nullopt;
  const JointModel& j = scene.joints[joint];
  return place_end(scene, j.type, body_index(scene, end == 0 ? j.bodyA : j.bodyB),
                   body_index(scene, end == 0 ? j.bodyB : j.bodyA), point, tolerance);
}

void move_connection_end(SceneModel& scene, std::size_t joint, int end, const EndPlacement& placement) {
  std::optional<UniqueID> holder;
  if (placement.body && *placement.body < scene.bodies.size()) holder = scene.bodies[*placement.body].id;
  settle_connection_end(scene, joint, end, placement.at, holder);
}

void settle_connection_end(SceneModel& scene, std::size_t joint, int end, Point at,
                           const std::optional<UniqueID>& holder) {
  if (joint >= scene.joints.size() || (end != 0 && end != 1)) return;
  UniqueID id;
  if (holder) {
    id = *holder;
  } else {
    BodyModel marker = make_pivot_marker(at);
    id = marker.id;
    scene.bodies.push_back(std::move(marker));
  }
  JointModel& j = scene.joints[joint];
  // Read before the anchors change. A rope of length 2 whose ends land 1.5 apart stays 2; with
  // ends 2.5 apart it becomes 2.5.
  const double before = j.restLength ? double(*j.restLength) : distance(point(j.anchorA), point(j.anchorB));
  (end == 0 ? j.bodyA : j.bodyB) = id;
  (end == 0 ? j.anchorA : j.anchorB) = vector2(at);
  const double d = distance(point(j.anchorA), point(j.anchorB));
  if (j.type == JointType::rope) j.restLength = float(std::max(d, before));
  if (j.type == JointType::distance || j.type == JointType::lengthActuator) j.restLength = float(d);
  // Has to follow the rewiring: until the joint names the new marker, that marker counts as unused
  // and would be removed too. Body indices taken before this call may no longer fit.
  remove_unused_pivot_markers(scene);
  scene.metadata.modifiedAt = current_date();
}

}  // namespace lab
