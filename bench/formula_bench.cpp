// Evaluating compiled formulas, natively; bench/formula.mjs puts these
// figures beside the wasm build's (formula_timing.cpp) in one table.
#include <benchmark/benchmark.h>

#include "formula_workload.h"

namespace {

void BM_Evaluate(benchmark::State& state, const char* text) {
  lab::Formula f = lab::bench::compile_bench_formula(text);
  lab::bench::BenchWorld world;
  for (auto _ : state) {
    world.t += 1e-9;
    benchmark::DoNotOptimize(lab::evaluate_formula(f, world));
  }
}

void BM_Compile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(lab::bench::compile_bench_formula(lab::bench::kFormulaCases[0].text));
}

int register_all = [] {
  for (const auto& c : lab::bench::kFormulaCases)
    benchmark::RegisterBenchmark((std::string("evaluate/") + c.name).c_str(), BM_Evaluate, c.text);
  benchmark::RegisterBenchmark("compile/force", BM_Compile);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
