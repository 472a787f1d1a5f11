// An end of a connection moved to a point: onto the body under it, within
// the tolerance, or onto a new pivot marker, as the end rule says.
#include <cmath>

#include "authoring/connections/end_rule.h"
#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"

namespace lab {

Refusal edit_move_joint_end(SceneModel& scene, const MoveJointEndEdit& e) {
  const std::optional<Point> at = point_of(e.at);
  if (!element_at(scene.joints, e.index) || (e.end != 0 && e.end != 1) || !at)
    return refuse(edit_message::kNoSuchConnection);
  const std::optional<EndPlacement> placement =
      place_connection_end(scene, std::size_t(e.index), e.end, *at, e.tolerance ? double(*e.tolerance) : NAN);
  if (!placement) return refuse(edit_message::kEndStaysOnBody);
  move_connection_end(scene, std::size_t(e.index), e.end, *placement);
  return std::nullopt;
}

}  // namespace lab
