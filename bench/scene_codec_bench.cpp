// Opening a large scene document and writing it back, natively, by the same
// path as lab_open_scene + lab_scene_json. The file comes from
// bench/make_large_scene.mjs so that the wasm figure reads the same text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "lab/apply_scene.h"
#include "core/scene/document.h"

namespace {

std::string load_scene() {
  const char* path = std::getenv("LAB_BENCH_SCENE");
  std::ifstream in(path ? path : "build/bench/large_scene.psim", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_OpenAndWriteScene(benchmark::State& state) {
  static const std::string text = load_scene();
  if (text.empty()) {
    state.SkipWithError("scene file missing: run bench/make_large_scene.mjs");
    return;
  }
  for (auto _ : state) {
    lab::Lab& lab = lab::the_lab();
    if (lab::open_scene(lab, text) != lab::kApplied) {
      state.SkipWithError("the scene did not open");
      return;
    }
    std::string out = lab::encode_scene(lab.scene);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_OpenAndWriteScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
