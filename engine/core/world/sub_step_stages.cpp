#include "core/world/sub_step_stages.h"

namespace lab {

// Empty until the force and liquid modules fill them in; the world steps
// with Box2D's own forces alone.
void apply_engine_forces(Box2DAdapter&) {}
void correct_after_step(Box2DAdapter&) {}
void settle_after_step(Box2DAdapter&) {}

}  // namespace lab
