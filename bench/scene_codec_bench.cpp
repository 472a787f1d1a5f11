// Decoding and re-encoding a large scene document, natively. The file comes
// from bench/make_large_scene.mjs so that the wasm figure reads the same text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/scene/document.h"

namespace {

std::string load_scene() {
  const char* path = std::getenv("LAB_BENCH_SCENE");
  std::ifstream in(path ? path : "build/bench/large_scene.psim", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_DecodeEncode(benchmark::State& state) {
  static const std::string text = load_scene();
  if (text.empty()) {
    state.SkipWithError("scene file missing: run bench/make_large_scene.mjs");
    return;
  }
  for (auto _ : state) {
    auto scene = lab::decode_scene_document(text);
    if (!scene.ok()) {
      state.SkipWithError(scene.error().c_str());
      return;
    }
    std::string out = lab::encode_scene(*scene);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DecodeEncode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
