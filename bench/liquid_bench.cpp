// The particle liquid at 1x, one 60 Hz frame per iteration (two ticks of
// the lab and the lab_liquid buffer, as the page asks for them): a tank of
// about 4000 water particles at the normal resolution with a floating box
// and a floating ball, and, for how the cost grows, water alone in tanks
// of 1000 to 8000 particles at the fine resolution. Natively a Google
// Benchmark; in the wasm build a WASI program on the stand-in library
// (bench/liquid.mjs runs both and prints them side by side).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/scene/document.h"
#include "lab/apply_scene.h"
#include "lab/lab_clock.h"
#include "lab/liquid_run.h"

namespace {

constexpr int kTicksPerFrame = 2;

lab::BodyModel body(const std::string& id, lab::ShapeType type, float w, float h, float x, float y,
                    lab::BodyType kind, float density = 1) {
  lab::BodyModel b;
  b.id = b.name = id;
  b.type = kind;
  b.shape.type = type;
  b.shape.width = w;
  b.shape.height = h;
  b.shape.radius = w / 2;
  b.transform.position = {x, y};
  b.material.density = density;
  return b;
}

// An open tank of inner width `width` on y = 0 with a block of water `depth` deep.
lab::SceneModel tank(lab::LiquidResolution resolution, float width, float depth) {
  using lab::BodyType;
  using lab::ShapeType;
  lab::SceneModel s = lab::new_scene();
  s.liquidResolution = resolution;
  s.bodies.push_back(body("Floor", ShapeType::rectangle, width + 0.4f, 0.2f, 0, -0.1f, BodyType::staticBody));
  s.bodies.push_back(body("Left", ShapeType::rectangle, 0.2f, 2 * depth, -(width + 0.2f) / 2, depth, BodyType::staticBody));
  s.bodies.push_back(body("Right", ShapeType::rectangle, 0.2f, 2 * depth, (width + 0.2f) / 2, depth, BodyType::staticBody));
  lab::LiquidModel water;
  water.id = water.name = "Water";
  water.center = {0, depth / 2};
  water.width = width;
  water.height = depth;
  s.liquids.push_back(water);
  return s;
}

struct Frames {
  lab::Lab lab;
  int particles = 0;
  explicit Frames(const lab::SceneModel& s) {
    lab::apply_scene(lab, s);
    for (int i = 0; i < 120; ++i) frame();  // two seconds to settle
    particles = lab.liquid.coupling->liquid.n;
  }
  void frame() {
    lab::step(lab, kTicksPerFrame);
    benchmark::DoNotOptimize(lab::liquid_numbers(lab).size());
  }
};

void run(benchmark::State& state, Frames& frames) {
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frames.frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double perFrame = seconds / double(state.iterations());
  state.counters["ms_per_frame"] = perFrame * 1e3;
  state.counters["particles"] = frames.particles;
  state.counters["us_per_particle"] = perFrame * 1e6 / frames.particles;
}

// 143 × 28 = 4004 particles; a wooden box and a ball afloat.
void BM_Tank4000TwoFloating(benchmark::State& state) {
  lab::SceneModel s = tank(lab::LiquidResolution::normal, 5, 1);
  s.bodies[2].shape.height = 3;
  s.bodies[1].shape.height = 3;
  s.bodies.push_back(body("Box", lab::ShapeType::rectangle, 0.5f, 0.3f, -1.2f, 1.2f, lab::BodyType::dynamicBody, 0.5f));
  s.bodies.push_back(body("Ball", lab::ShapeType::circle, 0.4f, 0.4f, 1.2f, 1.3f, lab::BodyType::dynamicBody, 0.4f));
  Frames frames(s);
  run(state, frames);
}

// Water 0.5 m deep (20 rows at the fine spacing) in tanks 50 to 400 columns wide.
void scaling(benchmark::State& state, int columns) {
  Frames frames(tank(lab::LiquidResolution::fine, 0.025f * float(columns), 0.5f));
  run(state, frames);
}
void BM_Water1000(benchmark::State& state) { scaling(state, 50); }
void BM_Water2000(benchmark::State& state) { scaling(state, 100); }
void BM_Water4000(benchmark::State& state) { scaling(state, 200); }
void BM_Water8000(benchmark::State& state) { scaling(state, 400); }

}  // namespace

BENCHMARK(BM_Tank4000TwoFloating)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Water1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Water2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Water4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Water8000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
