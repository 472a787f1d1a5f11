#include "core/world/stop_condition.h"

namespace lab {

bool stop_condition_fired(Box2DAdapter&) { return false; }

}  // namespace lab
