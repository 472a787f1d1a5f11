#include "core/world/stepping.h"

#include <algorithm>
#include <cmath>

#include "core/world/stop_condition.h"
#include "core/world/sub_step_stages.h"

namespace lab {

double tick_length(int framesPerTick) { return 1.0 / (120.0 * (framesPerTick == 4 ? 4 : 1)); }

namespace {

// Formulas and snapshots read accelerations from the change of velocity over
// the step.
void keep_velocities(Box2DAdapter& a) {
  a.velocitiesBeforeStep.resize(a.bodies.size());
  for (std::size_t i = 0; i < a.bodies.size(); ++i) {
    a.velocitiesBeforeStep[i] = a.bodies[i] ? a.bodies[i]->GetLinearVelocity() : b2Vec2_zero;
  }
}

}  // namespace

void run_sub_step(Box2DAdapter& a) {
  const double h = a.fixedTimeStep;
  apply_engine_forces(a);
  keep_velocities(a);
  const WorldSettings& w = a.currentScene.worldSettings;
  a.world->Step(static_cast<float>(h), w.velocityIterations, w.positionIterations);
  a.physicsTime += h;
  correct_after_step(a);
  if (stop_condition_fired(a)) {
    a.stopRequested = true;
    a.accumulatedTime = 0;
  }
  settle_after_step(a);
}

int run_tick(Box2DAdapter& a, int framesPerTick) {
  if (!a.world) return 0;
  const double h = a.fixedTimeStep;
  a.accumulatedTime += tick_length(framesPerTick);
  // The small allowance keeps rounding in the sum from dropping a sub-step.
  const double due = std::floor(a.accumulatedTime / h + 0.000001);
  if (!(due > 0)) return 0;
  const int k = static_cast<int>(std::min(due, 1.0e6));
  a.accumulatedTime = std::max(0.0, a.accumulatedTime - k * h);
  int run = 0;
  while (run < k) {
    run_sub_step(a);
    ++run;
    if (a.stopRequested) break;  // a stop ends the tick
  }
  return run;
}

bool take_stop_request(Box2DAdapter& a) {
  const bool requested = a.stopRequested;
  a.stopRequested = false;
  return requested;
}

}  // namespace lab
