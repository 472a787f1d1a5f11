// Stepping the benchmark scenes natively: through the engine (apply the
// scene, then lab_step's ticks with snapshots), and through raw Box2D on the
// same bodies with the same sub-step, iterations, body settings and bullet
// rule, which is the limit of what the engine can reach. Both time the same
// work: building the world from the scene read beforehand, then stepping
// it. Each scene runs three ways: 10 simulated seconds (a stack settles and
// sleeps), its first 2 seconds (still moving) and 10 seconds with sleep off.
// The scenes come from bench/stepping_scenes.mjs (LAB_STEPPING_SCENES names
// their folder; "-sleepless" files have sleep off) so that every runner
// steps the same documents.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "lab/apply_scene.h"
#include "core/scene/document.h"
#include "lab/lab_clock.h"
#include "core/world/bullet_rule.h"
#include "core/world/sub_step_length.h"

namespace {

std::optional<lab::SceneModel> load(const std::string& key) {
  const char* dir = std::getenv("LAB_STEPPING_SCENES");
  std::ifstream in(std::string(dir ? dir : "build/bench/stepping") + "/" + key + ".psim", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  auto scene = lab::decode_scene_document(s.str());
  if (!scene.ok()) return std::nullopt;
  return *scene;
}

void report(benchmark::State& state, double seconds) {
  state.counters["simulated_s_per_s"] =
      benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Engine(benchmark::State& state, const std::string& key, double seconds) {
  const auto scene = load(key);
  if (!scene) return state.SkipWithError("scenes missing: run node bench/stepping_scenes.mjs");
  lab::Lab lab;
  for (auto _ : state) {
    lab::apply_scene(lab, *scene);
    lab::step(lab, static_cast<int>(seconds * 120 + 0.5));
  }
  report(state, seconds);
}

// The world the engine builds, written against Box2D directly: circles and
// boxes, revolute pins, bullets by the engine's rule, restitution threshold
// 0.05, sleep as the scene allows.
struct RawWorld {
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> bodies;
};

RawWorld raw_world(const lab::SceneModel& s) {
  auto world = std::make_unique<b2World>(b2Vec2(s.worldSettings.gravity.x, s.worldSettings.gravity.y));
  world->SetAllowSleeping(s.worldSettings.allowSleep);
  std::unordered_map<std::string, b2Body*> bodies;
  std::vector<b2Body*> list;
  for (const lab::BodyModel& m : s.bodies) {
    b2BodyDef def;
    def.type = m.type == lab::BodyType::staticBody ? b2_staticBody : b2_dynamicBody;
    def.position.Set(m.transform.position.x, m.transform.position.y);
    def.angle = m.transform.angle;
    b2Body* body = world->CreateBody(&def);
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fixture;
    if (m.shape.type == lab::ShapeType::circle) {
      circle.m_radius = m.shape.radius;
      fixture.shape = &circle;
    } else {
      box.SetAsBox(m.shape.width / 2, m.shape.height / 2);
      fixture.shape = &box;
    }
    fixture.density = m.material.density;
    fixture.friction = m.material.friction;
    fixture.restitution = m.material.restitution;
    fixture.restitutionThreshold = 0.05f;
    body->CreateFixture(&fixture);
    bodies[m.id] = body;
    list.push_back(body);
  }
  for (const lab::JointModel& j : s.joints) {
    b2RevoluteJointDef def;
    def.Initialize(bodies[j.bodyA], bodies[j.bodyB], b2Vec2(j.anchorA.x, j.anchorA.y));
    world->CreateJoint(&def);
  }
  return {std::move(world), std::move(list)};
}

void BM_RawBox2D(benchmark::State& state, const std::string& key, double seconds) {
  const auto scene = load(key);
  if (!scene) return state.SkipWithError("scenes missing: run node bench/stepping_scenes.mjs");
  const float h = static_cast<float>(lab::sub_step_length(*scene));
  const int steps = static_cast<int>(seconds / h + 0.5);
  const lab::WorldSettings& w = scene->worldSettings;
  for (auto _ : state) {
    RawWorld raw = raw_world(*scene);
    const lab::BulletRule rule = lab::bullet_rule(raw.bodies);
    for (int i = 0; i < steps; ++i) {
      lab::mark_bullets(rule, raw.bodies, h);
      raw.world->Step(h, w.velocityIterations, w.positionIterations);
    }
    benchmark::DoNotOptimize(raw.world->GetBodyList()->GetPosition());
  }
  report(state, seconds);
}

// Named key, key_2s and key_sleepless.
#define STEPPING_RUNS(runner, key)                                                                  \
  BENCHMARK_CAPTURE(runner, key, #key, 10.0)->Unit(benchmark::kMillisecond);                        \
  BENCHMARK_CAPTURE(runner, key##_2s, #key, 2.0)->Unit(benchmark::kMillisecond);                    \
  BENCHMARK_CAPTURE(runner, key##_sleepless, #key "-sleepless", 10.0)->Unit(benchmark::kMillisecond)
#define STEPPING_SCENE(key)     \
  STEPPING_RUNS(BM_Engine, key); \
  STEPPING_RUNS(BM_RawBox2D, key)

STEPPING_SCENE(pyramid);
STEPPING_SCENE(chain);
STEPPING_SCENE(circles);
STEPPING_SCENE(jointed);

}  // namespace

BENCHMARK_MAIN();
