// A 40-part reactive circuit with two diodes, run for 10 s of simulated
// time and recorded once per 1/60 s frame as the page's loop does. Natively
// a Google Benchmark; in the wasm build a WASI command program
// (build/wasm/bench/circuit_bench.wasm, run with bench/run_wasi.mjs) that
// prints the same figure. Both compare the cost of a frame with the 0.5 ms
// the page can spend on the circuit in the wasm build.
#include <string>
#include <vector>

#include "domains/circuit/circuit_run.h"
#include "domains/circuit/parts.h"

namespace {

constexpr int kFrames = 600;  // 10 s at 60 frames per second
constexpr double kBudgetSeconds = 0.5e-3;

lab::CircuitComponent part(lab::CircuitPartType type, lab::Vector2 a, lab::Vector2 b, double value = 0) {
  lab::CircuitComponent p;
  p.kind = lab::default_kind(type);
  p.a = a;
  p.b = b;
  switch (type) {
    case lab::CircuitPartType::resistor: p.kind.resistance = value; break;
    case lab::CircuitPartType::capacitor: p.kind.capacitance = value; break;
    case lab::CircuitPartType::inductor: p.kind.inductance = value; break;
    default: break;
  }
  return p;
}

// A six-section R-L ladder with shunt R-C legs, fed by a 12 V battery in
// series with a 50 Hz source, with two diode-fed R-C branches and a
// switched load.
std::vector<lab::CircuitComponent> ladder() {
  using T = lab::CircuitPartType;
  std::vector<lab::CircuitComponent> parts;
  lab::CircuitComponent cell = part(T::battery, {0, 0}, {0, 0.5f});
  cell.kind.emf = 12;
  cell.kind.internalResistance = 0.2;
  parts.push_back(cell);
  lab::CircuitComponent ac = part(T::acSource, {0, 0.5f}, {0, 1});
  ac.kind.amplitude = 5;
  ac.kind.frequency = 50;
  parts.push_back(ac);
  for (int k = 0; k < 6; ++k) {
    const float x = static_cast<float>(k);
    parts.push_back(part(T::resistor, {x, 1}, {x + 0.5f, 1}, 10));
    parts.push_back(part(T::inductor, {x + 0.5f, 1}, {x + 1, 1}, 0.05));
    parts.push_back(part(T::capacitor, {x + 1, 1}, {x + 1, 0.5f}, 1e-3));
    parts.push_back(part(T::resistor, {x + 1, 0.5f}, {x + 1, 0}, 100));
    parts.push_back(part(k == 0 ? T::ammeter : T::wire, {x, 0}, {x + 1, 0}));
  }
  for (float x : {2.0f, 4.0f}) {
    parts.push_back(part(T::diode, {x, 1}, {x, 2}));
    parts.push_back(part(T::resistor, {x, 2}, {x, 3}, 47));
    parts.push_back(part(T::capacitor, {x, 3}, {x, 0}, 4.7e-4));
  }
  parts.push_back(part(T::switchPart, {6, 1}, {7, 1}));
  parts.push_back(part(T::resistor, {7, 1}, {6, 0}, 33));
  for (std::size_t i = 0; i < parts.size(); ++i) parts[i].id = "P" + std::to_string(i);
  return parts;
}

// One run of kFrames frames; returns a capacitor's final voltage, printed by
// both builds so that their results can be compared.
double run_once(const std::vector<lab::CircuitComponent>& parts) {
  lab::CircuitRun run;
  run.record(parts, 0);
  for (int frame = 1; frame <= kFrames; ++frame) run.record(parts, frame / 60.0);
  return run.simulator()->capacitor_voltage(4);
}

}  // namespace

#if defined(__wasi__)

#include <algorithm>
#include <chrono>
#include <cstdio>

int main() {
  const auto parts = ladder();
  std::vector<double> seconds;
  double check = 0;
  for (int repeat = 0; repeat < 7; ++repeat) {
    auto start = std::chrono::steady_clock::now();
    check = run_once(parts);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  const double per_frame = seconds[seconds.size() / 2] / kFrames;
  std::printf(
      "circuit, %zu parts, 10 s simulated (wasm): %.1f us per frame (median of 7), %.3f of the 0.5 ms budget,"
      " check %.17g\n",
      parts.size(), per_frame * 1e6, per_frame / kBudgetSeconds, check);
  return parts.size() == 40 ? 0 : 1;
}

#else

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_CircuitTenSeconds(benchmark::State& state) {
  const auto parts = ladder();
  if (parts.size() != 40) state.SkipWithError("the ladder is not 40 parts");
  double seconds = 0;
  double check = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    check = run_once(parts);
    benchmark::DoNotOptimize(check);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  char label[48];
  std::snprintf(label, sizeof label, "check %.17g", check);
  state.SetLabel(label);
  const double per_frame = seconds / static_cast<double>(state.iterations()) / kFrames;
  state.counters["frame_us"] = per_frame * 1e6;
  state.counters["of_wasm_budget"] = per_frame / kBudgetSeconds;
}
BENCHMARK(BM_CircuitTenSeconds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#endif
