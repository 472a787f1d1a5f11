#pragma once
// The bodies an edit created, for the page to select once it is installed.
#include "lab/lab.h"

namespace lab {

// Records as made the bodies of the current scene whose identities `before`
// (the scene the edit started from) does not have. Installing a scene
// forgets them, so an edit calls this after installing its result.
void remember_made(Lab& lab, const SceneModel& before);

}  // namespace lab
