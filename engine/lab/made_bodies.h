#pragma once
// The bodies an edit created, for the page to select once it is installed.
#include <vector>

#include "core/scene/model.h"

namespace lab {

// The indices in `after` of the bodies whose identities `before` (the scene
// the edit started from) does not have. Installing a scene forgets what was
// made, so an edit finds them before it installs `after` and keeps them in
// the lab's `made` once it is installed.
std::vector<int> made_bodies(const SceneModel& before, const SceneModel& after);

}  // namespace lab
