#pragma once
// Where a connection end lands when it is put down at a point: on the body
// under the point, within a tolerance, or on a new pivot marker.
#include <cstddef>
#include <optional>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"

namespace lab {

inline constexpr double kDefaultEndTolerance = 0.1;  // metres, when an edit gives none

// Springs, ropes, rods, dampers, separators and length actuators; the ends
// of other connections stay on their bodies.
bool end_may_change_body(JointType type);

struct EndPlacement {
  Point at;                         // where the end sits
  std::optional<std::size_t> body;  // the body that holds it; none: a new pivot marker at `at`
};

// The end rule for an end of a connection of `type`, held now by `present`
// and with its other end on `other` (none where a marker not yet in the
// scene holds them). The present body keeps the end when it may take it and
// lies within `tolerance` of `point` (0 inside it); otherwise the bodies
// from the last to the first, leaving out those two; pivot markers never
// take an end. On a body the end snaps as an anchor does. None when the
// type may not change body and would have to, or `point` is not finite or
// past the coordinate cap. A tolerance that is not a number is the default.
std::optional<EndPlacement> place_end(const SceneModel& scene, JointType type, std::optional<std::size_t> present,
                                      std::optional<std::size_t> other, Point point, double tolerance);

// The rule for end `end` (0: on bodyA, 1: on bodyB) of connection `joint`.
// None also for an index out of range.
std::optional<EndPlacement> place_connection_end(const SceneModel& scene, std::size_t joint, int end, Point point,
                                                 double tolerance);

// Moves that end as placed: a new pivot marker holds it where it landed on
// no body; a rope lengthens to the new distance between its ends (never
// shortens), a rod and a length actuator take that distance; markers no
// connection uses any more are removed and the scene's modification time
// is set.
void move_connection_end(SceneModel& scene, std::size_t joint, int end, const EndPlacement& placement);

// The same with the holder named by identity (none: a new marker at `at`),
// for callers that change the body list between placing and moving.
void settle_connection_end(SceneModel& scene, std::size_t joint, int end, Point at,
                           const std::optional<UniqueID>& holder);

}  // namespace lab
