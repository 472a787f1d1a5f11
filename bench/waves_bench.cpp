// A ripple tank at its default grid (200 × 125 cells, two sources) running at
// 1x as the page runs it: each 60 Hz frame is lab_step(2) (1/60 s of world
// time, so 0 or 1 tank steps of 0.02 s) and then the frame's read-out of the
// field, lab_tank's 25 000 heights as 64-bit numbers. Counters: ms per frame
// and its share of the budget (2 ms for the step, 1 ms for the read-out, on
// the page's wasm build); the cost of one tank step alone beside them. Built
// natively with Google Benchmark, for wasm with the stand-in of bench/wasm.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/scene/document.h"
#include "lab/apply_scene.h"
#include "lab/lab_clock.h"
#include "lab/shown_waves.h"

namespace {

constexpr double kStepBudgetMs = 2;
constexpr double kReadBudgetMs = 1;

lab::SceneModel default_tank_scene() {
  lab::SceneModel s = lab::new_scene();
  s.waves.push_back(lab::new_wave_object(lab::StandardWaveKind::tank, "T", {0, 0}));
  return s;
}

// Runs `once` for every iteration and reports its mean and share of `budgetMs`.
template <typename F>
void run_against_budget(benchmark::State& state, double budgetMs, F&& once) {
  double ms = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    once();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  if (state.iterations() == 0) return;
  const double mean = ms / static_cast<double>(state.iterations());
  state.counters["ms"] = mean;
  state.counters["of_budget"] = mean / budgetMs;
}

void BM_DefaultTankFrameStepAt1x(benchmark::State& state) {
  lab::Lab lab;
  if (lab::apply_scene(lab, default_tank_scene()) != lab::kApplied) return state.SkipWithError("no scene");
  for (int i = 0; i < 600; ++i) lab::step(lab, 2);  // 10 s: the waves fill the tank
  run_against_budget(state, kStepBudgetMs, [&] { lab::step(lab, 2); });
}
BENCHMARK(BM_DefaultTankFrameStepAt1x)->Unit(benchmark::kMicrosecond);

void BM_DefaultTankFrameReadOut(benchmark::State& state) {
  lab::Lab lab;
  if (lab::apply_scene(lab, default_tank_scene()) != lab::kApplied) return state.SkipWithError("no scene");
  for (int i = 0; i < 600; ++i) lab::step(lab, 2);
  run_against_budget(state, kReadBudgetMs, [&] {
    lab::set_result_numbers(lab, lab::tank_field(lab, 0));  // what lab_tank does
    benchmark::DoNotOptimize(lab.result.data());
  });
}
BENCHMARK(BM_DefaultTankFrameReadOut)->Unit(benchmark::kMicrosecond);

// One step of the tank alone: the most a 1x frame takes (every 0.02 s).
void BM_DefaultTankOneStep(benchmark::State& state) {
  lab::waves::RippleTankState tank = lab::waves::build_tank(lab::RippleTank{});
  for (int i = 0; i < 500; ++i) lab::waves::step_tank(tank);
  run_against_budget(state, kStepBudgetMs, [&] {
    lab::waves::step_tank(tank);
    benchmark::DoNotOptimize(tank.u.data());
  });
}
BENCHMARK(BM_DefaultTankOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
