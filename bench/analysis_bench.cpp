// The native side of bench/analysis.mjs: one sweep run of 10 simulated
// seconds of a 20-body scene off screen against the same run through the
// page's stepping (apply, then 1200 ticks), and the fit of 10,000 points of
// each curve kind. LAB_ANALYSIS_SCENE names the document the script writes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "authoring/analysis/curve_fit.h"
#include "lab/apply_scene.h"
#include "lab/sweeps.h"
#include "core/scene/document.h"
#include "lab/lab_clock.h"

namespace {

constexpr int kTicks = 1200;  // 10 s

std::string scene_text() {
  const char* file = std::getenv("LAB_ANALYSIS_SCENE");
  std::ifstream in(file ? file : "build/bench/analysis/twenty_bodies.psim", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The sweep's values of gravity, one per run.
float gravity_of_run(int i) { return 5 + float(i % 20) * 0.5f; }

void BM_PlainRun(benchmark::State& state) {
  auto scene = lab::decode_scene_document(scene_text());
  if (!scene) {
    state.SkipWithError("the scene does not open: run bench/analysis.mjs");
    return;
  }
  lab::Lab lab;
  int i = 0;
  for (auto _ : state) {
    lab::SceneModel copy = *scene;
    copy.worldSettings.gravity.y = -gravity_of_run(i++);
    lab::apply_scene(lab, std::move(copy));
    lab::step(lab, kTicks);
    benchmark::DoNotOptimize(lab.snapshot->physicsTime);
  }
}

void BM_SweepRun(benchmark::State& state) {
  lab::Lab lab;
  if (lab::open_scene(lab, scene_text()) != lab::kApplied) {
    state.SkipWithError("the scene does not open: run bench/analysis.mjs");
    return;
  }
  lab::SweepRun run;
  run.parameter.kind = lab::SweepKind::gravity;
  run.body = 1;
  run.quantity = "Pos Y";
  run.statistic = lab::Statistic::minimum;
  run.duration = 10;
  int i = 0;
  for (auto _ : state) {
    run.value = gravity_of_run(i++);
    benchmark::DoNotOptimize(lab::run_sweep(lab, run).ok());
  }
}

void BM_Fit(benchmark::State& state) {
  const auto kind = static_cast<lab::FitKind>(state.range(0));
  std::vector<lab::FitPoint> points(10000);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double t = double(i) / 1000;
    points[i] = {t, 1.5 * std::exp(-0.2 * t) * std::sin(3 * t + 0.5) + 0.3 * t + 1};
  }
  for (auto _ : state) benchmark::DoNotOptimize(lab::fit_curve(kind, points).has_value());
}

BENCHMARK(BM_PlainRun)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SweepRun)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Fit)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
