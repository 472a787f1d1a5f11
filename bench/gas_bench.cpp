// The default gas container advanced at 1x: 120 ticks per second of world
// time, the gas brought to the world time after every tick, so a 60 Hz
// frame takes two ticks (about 33 gas steps of 0.01 ps). Natively this is
// a Google Benchmark program; built for wasm it is a WASI command
// that times the same frames (run with bench/run_wasi.mjs).
#include <vector>

#include "domains/gas/runtime.h"

namespace {

constexpr double kBudgetMs = 0.3;  // per frame, in the page's wasm build
constexpr int kTicksPerFrame = 2;

struct GasScene {
  std::vector<lab::GasContainer> gases{lab::new_gas_container("G", {0, 0})};
  lab::gas::GasRuntime runtime;
  long tick = 0;

  GasScene() { runtime.advance(gases, 0); }
  void frame() {
    for (int i = 0; i < kTicksPerFrame; ++i) runtime.advance(gases, static_cast<double>(++tick) / 120.0);
  }
};

}  // namespace

#if defined(__wasi__)

#include <cstdio>
#include <ctime>

namespace {

double now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

int main() {
  GasScene scene;
  for (int i = 0; i < 600; ++i) scene.frame();  // 10 s to warm up
  constexpr int kFrames = 6000;                 // 100 s of world time
  const double start = now_ms();
  for (int i = 0; i < kFrames; ++i) scene.frame();
  const double perFrame = (now_ms() - start) / kFrames;
  std::printf("gas frame at 1x (wasm): %.4f ms per frame, %.4f ms per tick; %.3f of the %.1f ms budget\n", perFrame,
              perFrame / kTicksPerFrame, perFrame / kBudgetMs, kBudgetMs);
  return 0;
}

#else

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_DefaultGasFrameAt1x(benchmark::State& state) {
  GasScene scene;
  for (int i = 0; i < 600; ++i) scene.frame();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) scene.frame();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double perFrame = ms / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = perFrame;
  state.counters["of_wasm_budget"] = perFrame / kBudgetMs;
}
BENCHMARK(BM_DefaultGasFrameAt1x)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#endif
