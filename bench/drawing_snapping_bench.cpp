// The native side of bench/drawing_snapping.mjs: each drawing and snapping
// export called as the pointer sweeps a 200-body scene, the result copied
// out as the page does. LAB_DRAWING_SCENE names the document the script
// writes; the calls and the sweep are the script's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lab/exports/drawing_exports.h"
#include "lab/exports/export.h"
#include "lab/lab.h"

// The scene exports these need (scene_exports.cpp).
extern "C" {
std::int32_t lab_open_scene(lab_addr text, std::int32_t length);
}

namespace {

// The pointer's x runs from -18 up to 18 in steps of 0.37 and wraps: i = 100 gives 37, less 36 is
// 1, so x is -17.
float px(int i) { return float(-18 + std::fmod(i * 0.37, 36)); }
// The height wraps at 10 after about 43 calls and x after about 97, so the two drift apart and the
// sweep does not retrace one line.
float py(int i) { return float(std::fmod(i * 0.23, 10)); }

// Indices into the scene's bodies, set by open_scene. The calls read them when they run, so the
// table can be built before a scene is open.
int box0 = -1, crate = -1;

// Returns the index of the first body with this name, or -1 if there is none.
int body_named(const std::string& name) {
  const auto& bodies = lab::the_lab().scene.bodies;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (bodies[i].name == name) return int(i);
  }
  return -1;
}

// Loads the document into the shared lab and looks up the two bodies again, since their indices
// belong to the scene just opened.
bool open_scene() {
  const char* file = std::getenv("LAB_DRAWING_SCENE");
  std::ifstream in(file ? file : "build/bench/drawing/two_hundred_bodies.psim", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  // The export takes a bare address and a length, so the text is held in a named string that
  // outlives the call.
  if (lab_open_scene(reinterpret_cast<lab_addr>(s.data()), std::int32_t(s.size())) != 0) return false;
  lab_shape_options(3, 12);
  box0 = body_named("Body 0");
  crate = body_named("Crate");
  return true;
}

// Reopens the scene and restarts the sweep at 0 on every entry, so one benchmark's changes to the
// shared lab do not carry into the next.
void run(benchmark::State& state, const std::function<void(int)>& call) {
  if (!open_scene()) {
    state.SkipWithError("the scene does not open: run bench/drawing_snapping.mjs");
    return;
  }
  int i = 0;
  // Kept outside the loop so that its storage is reused and the copy allocates only when a result
  // outgrows it.
  std::vector<std::uint8_t> copied;
  for (auto _ : state) {
    call(i++);
    const std::vector<std::uint8_t>& r = lab::the_lab().result;
    copied.assign(r.begin(), r.end());
    benchmark::DoNotOptimize(copied.data());
  }
}

const std::vector<std::pair<const char*, std::function<void(int)>>>& calls() {
  static const std::vector<std::pair<const char*, std::function<void(int)>>> all = {
      {"lab_drawn_shape_box", [](int i) { lab_drawn_shape(1, px(i), py(i), px(i + 7), py(i + 7)); }},
      {"lab_drawn_shape_spiral12", [](int i) { lab_drawn_shape(6, px(i), py(i), px(i) + 2, py(i)); }},
      {"lab_wedge_corner", [](int i) { lab_wedge_corner(2, 2, px(i), py(i)); }},
      {"lab_snapped_velocity", [](int i) { lab_snapped_velocity(py(i), px(i)); }},
      {"lab_made", [](int) { lab_made(); }},
      {"lab_drawing_snap", [](int i) { lab_drawing_snap(px(i), py(i), 0.3f); }},
      {"lab_grid_snap", [](int i) { lab_grid_snap(box0, px(i), py(i), 0.1f, 0.5f, 0.5f); }},
      {"lab_snap_body", [](int i) { lab_snap_body(box0, px(i), py(i), 0.1f, 0.5f); }},
      {"lab_snapped_anchor", [](int i) { lab_snapped_anchor(box0, px(i), py(i), 0.1f); }},
      {"lab_end_target", [](int i) { lab_end_target(0, 1, px(i), py(i), 0.1f); }},
      {"lab_loose_ends", [](int i) { lab_loose_ends(px(i), py(i), px(i + 3), py(i + 3), 0.1f); }},
      {"lab_carried_links",
       [](int i) { lab_carried_links(crate, px(i) / 4, 5.8f - py(i) / 4, 0); }},
  };
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& [name, call] : calls()) {
    // The function is copied into the lambda by name because C++17 does not allow a structured
    // binding to be captured directly.
    benchmark::RegisterBenchmark((std::string("BM_") + name).c_str(), [call = call](benchmark::State& s) { run(s, call); });
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
