// The engine's own forces under load, one simulated second per iteration
// (120 ticks with snapshots, as at 1x speed): formula forces on 50 bodies,
// 30 charges pulling on each other in pairs, 20 boxes floating in a fluid
// region, and all three in one scene. Natively a Google Benchmark; in the
// wasm build a WASI program on the stand-in library (bench/forces.mjs runs
// both and prints them side by side).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "lab/apply_scene.h"
#include "core/scene/document.h"
#include "lab/lab_clock.h"

namespace {

constexpr int kTicks = 120;  // one simulated second

lab::BodyModel ball(const std::string& id, float x, float y) {
  lab::BodyModel b;
  b.id = id;
  b.name = id;
  b.shape.type = lab::ShapeType::circle;
  b.shape.radius = 0.1f;
  b.transform.position = {x, y};
  b.material.density = 1;
  return b;
}

void add_formula_bodies(lab::SceneModel& s) {
  for (int i = 0; i < 50; ++i) {
    lab::BodyModel b = ball("F" + std::to_string(i), float(i % 10) * 0.5f, 10 + float(i / 10) * 0.5f);
    b.formulaForce = lab::FormulaForce{"0.2*sin(3*t) - 0.1*vx", "m*g + 0.05*cos(t)", "-0.01*ω"};
    s.bodies.push_back(b);
  }
}

void add_charges(lab::SceneModel& s) {
  for (int i = 0; i < 30; ++i) {
    lab::BodyModel b = ball("Q" + std::to_string(i), 20 + float(i % 6) * 0.6f, float(i / 6) * 0.6f);
    b.charge = (i % 2 ? 1.0f : -1.0f) * 1e-6f;
    b.gravityScale = 0;
    s.bodies.push_back(b);
  }
}

void add_floating_boxes(lab::SceneModel& s) {
  lab::FieldRegion water;
  water.id = "Water";
  water.kind = lab::FieldKind::fluid;
  water.center = {-20, -2};
  water.width = 24;
  water.height = 4;
  water.liquid = lab::FluidLiquid{1000, 1, 5};
  s.fieldRegions.push_back(water);
  for (int i = 0; i < 20; ++i) {
    lab::BodyModel b = ball("B" + std::to_string(i), -30 + float(i), 0.3f);
    b.shape.type = lab::ShapeType::rectangle;
    b.shape.width = 0.6f;
    b.shape.height = 0.4f;
    b.material.density = 500;
    s.bodies.push_back(b);
  }
}

lab::SceneModel scene(bool formulas, bool charges, bool fluid) {
  lab::SceneModel s = lab::new_scene();
  s.worldSettings.conserveEnergy = false;  // the solver-only baseline would otherwise pay for bookkeeping
  if (formulas) add_formula_bodies(s);
  if (charges) add_charges(s);
  if (fluid) add_floating_boxes(s);
  return s;
}

void run(benchmark::State& state, const lab::SceneModel& s) {
  lab::Lab lab;
  double seconds = 0;
  for (auto _ : state) {
    lab::apply_scene(lab, s);
    const auto start = std::chrono::steady_clock::now();
    lab::step(lab, kTicks);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(lab.snapshot->physicsTime);
  }
  const double perSecond = seconds / double(state.iterations());
  state.counters["ms_per_sim_s"] = perSecond * 1e3;
  state.counters["us_per_frame_1x"] = perSecond / kTicks * 1e6;
}

// The same 50 bodies without their formulas: what the solver alone costs.
void BM_PlainBodies50(benchmark::State& state) {
  lab::SceneModel s = scene(true, false, false);
  for (lab::BodyModel& b : s.bodies) b.formulaForce.reset();
  run(state, s);
}
void BM_FormulaForces50(benchmark::State& state) { run(state, scene(true, false, false)); }
void BM_Charges30(benchmark::State& state) { run(state, scene(false, true, false)); }
void BM_FloatingBoxes20(benchmark::State& state) { run(state, scene(false, false, true)); }
void BM_AllThree(benchmark::State& state) { run(state, scene(true, true, true)); }

}  // namespace

BENCHMARK(BM_PlainBodies50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaForces50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Charges30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatingBoxes20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllThree)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
