/*
 * Hands each stage of a sub-step to the force code. The hook, when set, runs after the engine's
 * forces, and the length actuators are driven once those forces have settled.
 */
#include "core/world/sub_step_stages.h"

#include "core/forces/length_actuators.h"
#include "core/forces/sub_step_forces.h"
#include "core/world/sub_step_hook.h"

namespace lab {

void apply_engine_forces(Box2DAdapter& adapter) {
  apply_forces_before_step(adapter);
  if (adapter.subStepHook) adapter.subStepHook->before_world_step(adapter, adapter.fixedTimeStep);
}
void correct_after_step(Box2DAdapter& adapter) { correct_forces_after_step(adapter); }
void settle_after_step(Box2DAdapter& adapter) {
  settle_forces_after_step(adapter);
  drive_length_actuators(adapter);
}

}  // namespace lab
