// The native side of bench/scene_editing.mjs: a body of the 200-body scene
// moved back and forth through lab_edit's typed call, installed and
// described. LAB_EDITING_SCENE names the scene the script writes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/scene/document.h"
#include "lab/apply_scene.h"
#include "lab/edit_scene.h"

namespace {

std::string read_scene() {
  const char* file = std::getenv("LAB_EDITING_SCENE");
  std::ifstream in(file ? file : "build/bench/editing/scene_200_bodies.psim", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_move_one_of_200_bodies(benchmark::State& state) {
  lab::Lab lab;
  lab.scene = lab::untitled_scene();
  if (lab::open_scene(lab, read_scene()) != lab::kApplied) {
    state.SkipWithError("the scene does not open: run bench/scene_editing.mjs");
    return;
  }
  const std::string moves[2] = {R"({"move":{"body":5,"x":-30,"y":0.6}})", R"({"move":{"body":5,"x":-29.75,"y":0.6}})"};
  int k = 0;
  for (auto _ : state) {
    if (lab::edit_scene(lab, moves[k++ % 2]) != 0) {
      state.SkipWithError("the edit is refused");
      return;
    }
  }
}
BENCHMARK(BM_move_one_of_200_bodies);

}  // namespace

BENCHMARK_MAIN();
