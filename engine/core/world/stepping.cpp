#include "core/world/stepping.h"

#include <algorithm>
#include <cmath>

#include "core/world/finite_guard.h"
#include "core/world/sleep_thresholds.h"
#include "core/world/stop_condition.h"
#include "core/world/sub_step_stages.h"

namespace lab {

double tick_length(int framesPerTick) { return 1.0 / (120.0 * (framesPerTick == 4 ? 4 : 1)); }

namespace {

// Formulas and snapshots read accelerations from the change of velocity over
// the step; impact timing from the change over the step before.
void keep_velocities(Box2DAdapter& a) {
  const std::size_t n = a.bodies.size();
  const bool known = a.velocitiesBeforeStep.size() == n;
  a.velocitiesBeforeStep.resize(n);
  a.accelerationsBeforeStep.resize(n);
  const float inverseStep = a.fixedTimeStep > 0 ? static_cast<float>(1.0 / a.fixedTimeStep) : 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const b2Vec2 v = a.bodies[i] ? a.bodies[i]->GetLinearVelocity() : b2Vec2_zero;
    a.accelerationsBeforeStep[i] = known ? inverseStep * (v - a.velocitiesBeforeStep[i]) : b2Vec2_zero;
    a.velocitiesBeforeStep[i] = v;
  }
}

void keep_solver_velocities(Box2DAdapter& a) {
  a.solverVelocities.resize(a.bodies.size());
  for (std::size_t i = 0; i < a.bodies.size(); ++i) {
    a.solverVelocities[i] = a.bodies[i] ? a.bodies[i]->GetLinearVelocity() : b2Vec2_zero;
  }
}

}  // namespace

bool run_sub_step(Box2DAdapter& a) {
  const double h = a.fixedTimeStep;
  keep_state_before_step(a);
  apply_engine_forces(a);
  keep_velocities(a);
  hold_off_sleep(a);
  mark_bullets(a.bullets, a.bodies, h);
  const WorldSettings& w = a.currentScene.worldSettings;
  a.world->Step(static_cast<float>(h), w.velocityIterations, w.positionIterations);
  keep_solver_velocities(a);
  a.physicsTime += h;
  correct_after_step(a);
  if (!state_stays_finite(a)) {
    keep_solver_velocities(a);  // the restored ones: nothing NaN reaches a snapshot
    a.stopRequested = true;
    a.accumulatedTime = 0;
    return true;
  }
  const bool stop = stop_condition_fired(a);
  if (stop) {
    a.stopRequested = true;
    a.accumulatedTime = 0;
  }
  settle_after_step(a);
  return stop;
}

int run_tick(Box2DAdapter& a, int framesPerTick) {
  if (!a.world || a.runError) return 0;
  const double h = a.fixedTimeStep;
  a.accumulatedTime += tick_length(framesPerTick);
  // The small allowance keeps rounding in the sum from dropping a sub-step.
  const double due = std::floor(a.accumulatedTime / h + 0.000001);
  if (!(due > 0)) return 0;
  const int k = static_cast<int>(std::min(due, 1.0e6));
  a.accumulatedTime = std::max(0.0, a.accumulatedTime - k * h);
  int run = 0;
  while (run < k) {
    ++run;
    // A stop ends the tick in which it was requested; one that nobody took
    // (a run off screen) does not shorten the ticks after it.
    if (run_sub_step(a)) break;
  }
  return run;
}

bool take_stop_request(Box2DAdapter& a) {
  const bool requested = a.stopRequested;
  a.stopRequested = false;
  return requested;
}

}  // namespace lab
