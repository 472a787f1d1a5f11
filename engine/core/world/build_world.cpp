/*
 * Turns a scene into a world ready to step, filling one adapter in a fixed order. The unit scale
 * is checked before anything is converted with it; the converted copy of the scene then replaces
 * the input, and the Box2D world, contact rules, bodies and joints are made from that copy. Later
 * stages read what earlier ones left in the adapter, and the first failure ends the build with its
 * error.
 */
#include "core/world/build_world.h"

#include <cmath>
#include <string>

#include "core/support/limits.h"
#include "core/support/translate.h"
#include "core/world/bodies.h"
#include "core/world/contact_rules.h"
#include "core/world/joints.h"
#include "core/world/reach.h"
#include "core/world/school_physics.h"
#include "core/world/setup_checks.h"
#include "core/world/stop_condition.h"
#include "core/world/sub_step_length.h"

namespace lab {

namespace {

// Below this speed (m/s) two surfaces in contact count as not sliding, and
// static friction holds them.
constexpr double kSlidingSpeed = 0.001;

// Each scale test is written as "not above zero" so that NaN fails along with zero and negative
// values. An iteration count equal to the limit still passes.
BuildStep check_settings(const SceneModel& scene, const Scale& scale) {
  if (!(scale.length > 0) || !(scale.time > 0) || !(scale.mass > 0)) {
    return world_error::invalid_parameter("the unit scale must be positive");
  }
  const WorldSettings& w = scene.worldSettings;
  if (w.velocityIterations > limits::kMaxSolverIterations || w.positionIterations > limits::kMaxSolverIterations) {
    return world_error::invalid_parameter("at most " + std::to_string(limits::kMaxSolverIterations) +
                                          " solver iterations");
  }
  return Done{};
}

BuildStep build(Box2DAdapter& a, const SceneModel& scene) {
  a.scale = scale_of(scene);
  if (BuildStep s = check_settings(scene, a.scale); !s) return s;
  a.sleep = sleep_thresholds(a.scale);
  Result<SceneModel> converted = to_scene_units(scene, a.scale);
  if (!converted) return world_error::invalid_parameter(converted.error());
  a.currentScene = std::move(*converted);
  const Vector2 g = a.currentScene.worldSettings.gravity;
  // Tested per component after the conversion, so the limit is in scene units; NaN fails the
  // comparison and is refused too.
  if (!(std::fabs(g.x) <= limits::kMaxSceneGravity && std::fabs(g.y) <= limits::kMaxSceneGravity)) {
    return world_error::invalid_parameter("gravity is too strong for the solver");
  }
  for (const ForceModel& f : a.currentScene.forces) {
    if (!within_reach(f.point)) return world_error::invalid_parameter("a force acts too far out for the solver");
  }
  a.fixedTimeStep = sub_step_length(a.currentScene, a.requestedTimeStep);
  const WorldSettings& w = a.currentScene.worldSettings;
  a.world = std::make_unique<b2World>(b2Vec2(w.gravity.x, w.gravity.y));
  if (!a.world) return world_error::simulation("Failed to create Box2D world");
  // Under school physics no body falls asleep.
  a.world->SetAllowSleeping(w.allowSleep && !school_physics(a.currentScene));
  a.world->SetWarmStarting(w.warmStarting);
  a.world->SetContinuousPhysics(w.continuousPhysics);
  a.world->SetSubStepping(w.subStepping);
  a.contactRules =
      std::make_unique<ContactRules>(a.currentScene, float(a.scale.to_scene(kSlidingSpeed, dim::velocity)));
  // Box2D keeps only the raw pointer, so the adapter has to hold the rules for as long as the
  // world may call them.
  a.world->SetContactFilter(a.contactRules.get());
  a.world->SetContactListener(a.contactRules.get());
  if (BuildStep s = create_bodies(a); !s) return s;
  // Needs the finished fixtures, whose shapes give each body's reach and the thinnest dynamic
  // thickness.
  a.bullets = bullet_rule(a.bodies);
  if (BuildStep s = create_joints(a); !s) return s;
  find_setup_issues(a);
  compile_stop_condition(a);
  return Done{};
}

}  // namespace

BuiltWorld build_world(const SceneModel& scene) {
  BuiltWorld built{std::make_unique<Box2DAdapter>(), std::nullopt};
  // The whole text is looked up, so that the fixed messages can be translated.
  if (BuildStep s = build(*built.adapter, scene); !s) built.error = tr(s.error());
  return built;
}

}  // namespace lab
