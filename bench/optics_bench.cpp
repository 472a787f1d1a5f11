// One optics trace of a white lamp among five polygonal glass bodies: the
// work the page's frame asks for while such a scene runs. Counter "of_3ms" is
// the share of the 3 ms frame budget one trace takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "core/scene/document.h"
#include "domains/optics/light_json.h"
#include "domains/optics/standard_kinds.h"

namespace {

lab::BodyModel glass_polygon(int sides, float radius, float x, float y, float angle) {
  lab::BodyModel body;
  body.id = "G" + std::to_string(sides);
  body.name = body.id;
  body.shape.type = lab::ShapeType::polygon;
  for (int k = 0; k < sides; ++k) {
    double a = 2 * 3.14159265358979323846 * k / sides;
    body.shape.vertices.push_back({float(radius * std::cos(a)), float(radius * std::sin(a))});
  }
  body.transform = {{x, y}, angle};
  body.light = lab::LightKind::glass;
  return body;
}

const lab::SceneModel& lamp_among_glass() {
  static const lab::SceneModel scene = [] {
    lab::SceneModel s = lab::new_scene();
    s.optics.push_back(*lab::standard_element("Lamp", {0, 0}, "LAMP"));  // 13 white rays over 0.6 rad
    s.bodies = {glass_polygon(3, 0.4f, 1.5f, 0.2f, 0.3f), glass_polygon(5, 0.5f, 2.5f, -0.4f, 0.1f),
                glass_polygon(6, 0.6f, 3.5f, 0.5f, 0.0f), glass_polygon(8, 0.5f, 4.5f, -0.6f, 0.2f),
                glass_polygon(4, 0.7f, 6.0f, 0.1f, 0.7f)};
    return s;
  }();
  return scene;
}

// Runs `once` for every iteration and reports its share of the budget.
template <typename F>
void run_against_budget(benchmark::State& state, F&& once) {
  double seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    once();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (state.iterations() > 0) state.counters["of_3ms"] = seconds / static_cast<double>(state.iterations()) / 0.003;
}

void BM_WhiteLampAmongGlass_Trace(benchmark::State& state) {
  const lab::SceneModel& scene = lamp_among_glass();
  std::vector<lab::LightBody> bodies = lab::light_bodies_as_stored(scene);
  run_against_budget(state, [&] {
    lab::TraceResult r = lab::trace_scene(scene, bodies);
    benchmark::DoNotOptimize(r.segments.data());
  });
}
BENCHMARK(BM_WhiteLampAmongGlass_Trace)->Unit(benchmark::kMicrosecond);

// The frame member as the page receives it: the trace written as JSON.
void BM_WhiteLampAmongGlass_FrameJson(benchmark::State& state) {
  const lab::SceneModel& scene = lamp_among_glass();
  std::vector<lab::LightBody> bodies = lab::light_bodies_as_stored(scene);
  run_against_budget(state, [&] {
    auto frame = lab::optics_frame_json(scene, bodies);
    benchmark::DoNotOptimize(frame->data());
  });
}
BENCHMARK(BM_WhiteLampAmongGlass_FrameJson)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
