#pragma once
// A body's last impact as the detail view shows it: the pair's momentum and
// kinetic energy just before and just after, and the restitution along the
// line of centres.
#include <optional>

#include "authoring/details/body_details.h"

namespace lab {

// None when the body has hit nothing yet.
std::optional<CollisionDetails> last_collision(const SceneModel& built, const Recording& recording,
                                               const PhysicsSnapshot& shown, const BodySnapshot& body);

}  // namespace lab
