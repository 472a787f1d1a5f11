#pragma once
// The friction and restitution of one pair of bodies, replacing what their
// materials would give.
#include <optional>
#include <string>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct ContactPlan {
  std::string bodyA, bodyB;
  std::optional<float> friction, staticFriction, restitution;
};

// Finds the pair (in either order) or adds it, and sets the values given;
// the others keep theirs (a new pair leaves them unset, so that the
// engine's own mixing applies). Negative values are taken as 0. Refusals:
// unknownBody; "A contact pair needs two different bodies." Returns the
// pair's index.
Result<std::size_t> set_contact(SceneModel& scene, const ContactPlan& plan);

}  // namespace lab
