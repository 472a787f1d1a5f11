// Stepping the benchmark scenes for 10 simulated seconds natively: through
// the engine (apply the scene, then lab_step's ticks with snapshots), and
// through raw Box2D on the same bodies with the same sub-step, iterations
// and body settings, which is the limit of what the engine can reach. The
// scenes come from bench/stepping_scenes.mjs (LAB_STEPPING_SCENES names
// their folder) so that every runner steps the same documents.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>

#include "lab/apply_scene.h"
#include "core/scene/document.h"
#include "lab/lab_clock.h"
#include "core/world/sub_step_length.h"

namespace {

constexpr double kSimulatedSeconds = 10;
constexpr int kTicks = 1200;  // 10 s of 1/120 s ticks

std::optional<lab::SceneModel> load(const std::string& key) {
  const char* dir = std::getenv("LAB_STEPPING_SCENES");
  std::ifstream in(std::string(dir ? dir : "build/bench/stepping") + "/" + key + ".psim", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  auto scene = lab::decode_scene_document(s.str());
  if (!scene.ok()) return std::nullopt;
  return *scene;
}

void report(benchmark::State& state) {
  state.counters["simulated_s_per_s"] =
      benchmark::Counter(kSimulatedSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Engine(benchmark::State& state, const std::string& key) {
  const auto scene = load(key);
  if (!scene) return state.SkipWithError("scenes missing: run node bench/stepping_scenes.mjs");
  lab::Lab lab;
  for (auto _ : state) {
    lab::apply_scene(lab, *scene);
    lab::step(lab, kTicks);
  }
  report(state);
}

// The world the engine builds, written against Box2D directly: circles and
// boxes, revolute pins, every body a bullet, restitution threshold 0.05.
std::unique_ptr<b2World> raw_world(const lab::SceneModel& s) {
  auto world = std::make_unique<b2World>(b2Vec2(s.worldSettings.gravity.x, s.worldSettings.gravity.y));
  std::unordered_map<std::string, b2Body*> bodies;
  for (const lab::BodyModel& m : s.bodies) {
    b2BodyDef def;
    def.type = m.type == lab::BodyType::staticBody ? b2_staticBody : b2_dynamicBody;
    def.position.Set(m.transform.position.x, m.transform.position.y);
    def.angle = m.transform.angle;
    def.bullet = true;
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
  }
  for (const lab::JointModel& j : s.joints) {
    b2RevoluteJointDef def;
    def.Initialize(bodies[j.bodyA], bodies[j.bodyB], b2Vec2(j.anchorA.x, j.anchorA.y));
    world->CreateJoint(&def);
  }
  return world;
}

void BM_RawBox2D(benchmark::State& state, const std::string& key) {
  const auto scene = load(key);
  if (!scene) return state.SkipWithError("scenes missing: run node bench/stepping_scenes.mjs");
  const float h = static_cast<float>(lab::sub_step_length(*scene));
  const int steps = static_cast<int>(kSimulatedSeconds / h + 0.5);
  const lab::WorldSettings& w = scene->worldSettings;
  for (auto _ : state) {
    auto world = raw_world(*scene);
    for (int i = 0; i < steps; ++i) world->Step(h, w.velocityIterations, w.positionIterations);
    benchmark::DoNotOptimize(world->GetBodyList()->GetPosition());
  }
  report(state);
}

#define STEPPING_SCENE(key)                                                   \
  BENCHMARK_CAPTURE(BM_Engine, key, #key)->Unit(benchmark::kMillisecond);    \
  BENCHMARK_CAPTURE(BM_RawBox2D, key, #key)->Unit(benchmark::kMillisecond)

STEPPING_SCENE(pyramid);
STEPPING_SCENE(chain);
STEPPING_SCENE(circles);
STEPPING_SCENE(jointed);

}  // namespace

BENCHMARK_MAIN();
