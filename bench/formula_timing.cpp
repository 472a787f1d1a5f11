// The wasm build's formula figures: a WASI command that times the same
// evaluations as formula_bench.cpp and prints {"name": ns per call, ...}.
// Run by bench/formula.mjs.
#include <chrono>
#include <cstdio>
#include <string>

#include "formula_workload.h"

namespace {

volatile double sink;

template <typename F>
double nanoseconds_per_call(F&& call) {
  using clock = std::chrono::steady_clock;
  long n = 1000;
  for (;;) {
    auto start = clock::now();
    for (long i = 0; i < n; ++i) call();
    double ns = std::chrono::duration<double, std::nano>(clock::now() - start).count();
    if (ns > 2e8 || n > (1L << 30)) return ns / static_cast<double>(n);
    n *= 4;
  }
}

}  // namespace

int main() {
  std::string out = "{";
  lab::bench::BenchWorld world;
  for (const auto& c : lab::bench::kFormulaCases) {
    lab::Formula f = lab::bench::compile_bench_formula(c.text);
    double ns = nanoseconds_per_call([&] {
      world.t += 1e-9;
      sink = lab::evaluate_formula(f, world);
    });
    out += (out.size() > 1 ? "," : "") + std::string("\"evaluate/") + c.name + "\":" + std::to_string(ns);
  }
  double ns = nanoseconds_per_call([] {
    lab::Formula f = lab::bench::compile_bench_formula(lab::bench::kFormulaCases[0].text);
    sink = static_cast<double>(f.variables().size());
  });
  out += ",\"compile/force\":" + std::to_string(ns) + "}\n";
  std::fputs(out.c_str(), stdout);
  return 0;
}
