// The native side of bench/scene_building.mjs: one add_bodies call of 200
// bodies on a new scene, committed as lab_assistant commits it.
// LAB_BUILDING_CALL names the call the script writes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/scene/document.h"
#include "lab/apply_scene.h"
#include "lab/assistant_call.h"

namespace {

std::string read_call() {
  const char* file = std::getenv("LAB_BUILDING_CALL");
  std::ifstream in(file ? file : "build/bench/building/add_200_bodies.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_add_200_bodies(benchmark::State& state) {
  const std::string call = read_call();
  for (auto _ : state) {
    state.PauseTiming();
    lab::Lab lab;
    lab.scene = lab::untitled_scene();
    lab::apply_new_scene(lab);
    state.ResumeTiming();
    if (lab::run_assistant_call(lab, call) != 0) {
      state.SkipWithError("the call is refused: run bench/scene_building.mjs");
      return;
    }
  }
}
BENCHMARK(BM_add_200_bodies);

}  // namespace

BENCHMARK_MAIN();
