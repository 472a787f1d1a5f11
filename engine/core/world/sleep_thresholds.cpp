/*
 * Converts Box2D's sleep limits through the scene's scale, then uses them to decide before a step
 * which bodies may sleep. The time each body has been slow is kept in the adapter's slowFor, and
 * permission is given through Box2D's own sleeping flag.
 */
#include "core/world/sleep_thresholds.h"

#include <algorithm>

#include "core/world/adapter.h"

namespace lab {

namespace {

// Box2D's own thresholds, in SI: what a scene without a unit scale gets.
constexpr double kLinear = b2_linearSleepTolerance;
constexpr double kAngular = b2_angularSleepTolerance;
constexpr double kTimeToSleep = b2_timeToSleep;

}  // namespace

SleepThresholds sleep_thresholds(const Scale& scale) {
  SleepThresholds t;
  t.linear = static_cast<float>(scale.to_scene(kLinear, dim::velocity));
  t.angular = static_cast<float>(scale.to_scene(kAngular, dim::frequency));
  const double time = scale.to_scene(kTimeToSleep, dim::time);
  // Box2D still counts its own 0.5 after permission is given, so only the rest is waited here:
  // with milliseconds as the time unit, 500 - 0.5 = 499.5.
  t.wait = std::max(0.0, time - kTimeToSleep);
  t.held = t.linear < float(kLinear) || t.angular < float(kAngular) || time > kTimeToSleep;
  return t;
}

void hold_off_sleep(Box2DAdapter& a) {
  if (!a.sleep.held || !a.world->GetAllowSleeping()) return;
  const std::size_t n = std::min(a.bodies.size(), a.currentScene.bodies.size());
  a.slowFor.resize(n, 0.0);
  const float linear2 = a.sleep.linear * a.sleep.linear;
  const float angular2 = a.sleep.angular * a.sleep.angular;
  for (std::size_t i = 0; i < n; ++i) {
    b2Body* b = a.bodies[i];
    if (!b || b->GetType() == b2_staticBody || !a.currentScene.bodies[i].allowSleep) continue;
    // A sleeping body keeps its count and its permission; withdrawing permission would wake it.
    if (!b->IsAwake()) continue;
    const b2Vec2 v = b->GetLinearVelocity();
    const float w = b->GetAngularVelocity();
    // Exceeding either limit restarts the count. The test for a count above zero below keeps a
    // fast body from being allowed to sleep even when wait is 0.
    a.slowFor[i] = b2Dot(v, v) > linear2 || w * w > angular2 ? 0.0 : a.slowFor[i] + a.fixedTimeStep;
    // Box2D restarts its own count while a body may not sleep.
    const bool may = a.slowFor[i] >= a.sleep.wait && a.slowFor[i] > 0;
    if (b->IsSleepingAllowed() != may) b->SetSleepingAllowed(may);
  }
}

}  // namespace lab
