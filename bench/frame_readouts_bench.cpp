// The native side of bench/frame_readouts.mjs: one page frame of a 200-body
// scene at 1x speed (two ticks, the state vector, the frame readout and the
// arrows with their forces), averaged over 10 simulated seconds from the
// start. LAB_FRAME_SCENE names the document the script writes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "lab/apply_scene.h"
#include "lab/readouts/arrows.h"
#include "lab/readouts/frame.h"
#include "lab/lab_clock.h"

namespace {

constexpr int kFrames = 600;

void BM_Frame(benchmark::State& state) {
  const char* file = std::getenv("LAB_FRAME_SCENE");
  std::ifstream in(file ? file : "build/bench/frame/two_hundred_bodies.psim", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  lab::Lab lab;
  for (auto _ : state) {
    state.PauseTiming();
    if (lab::open_scene(lab, text.str()) != lab::kApplied) {
      state.SkipWithError("the scene does not open: run bench/frame_readouts.mjs");
      return;
    }
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      lab::step(lab, 2);
      benchmark::DoNotOptimize(lab::fill_state(lab).data());
      std::string frame = lab::frame_json(lab);
      std::string arrows = lab::arrows_json(lab, true);
      benchmark::DoNotOptimize(frame.data());
      benchmark::DoNotOptimize(arrows.data());
    }
  }
  state.counters["ms_per_frame"] =
      benchmark::Counter(double(state.iterations()) * kFrames / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
