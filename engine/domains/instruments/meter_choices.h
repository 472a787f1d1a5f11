#pragma once
// The quantity names a meter offers for its target: a body's or point's
// graph quantities (those the scene can have), a joint's own quantities.
#include <string>
#include <vector>

#include "domains/instruments/instrument_moment.h"

namespace lab {

std::vector<std::string> meter_choices(const SceneModel& scene, SceneTarget target);

}  // namespace lab
