/*
 * Runs benchmark functions and prints their timings from a plain main. BENCHMARK creates a static
 * pointer whose initialiser puts the function into a shared registry before main starts, and
 * BENCHMARK_MAIN then walks that registry. The runner calls a function again with a larger
 * iteration count until one call lasts long enough to report. A State carries the count into the
 * call and brings the error text and counters back out.
 */
#pragma once
// The part of Google Benchmark's interface that the benches use, for the
// wasm build where the library is not available: each benchmark runs for
// about half a second of wall-clock time and prints its time per iteration
// and its counters. Built into WASI command programs run under node.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchmark {

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

template <typename T>
inline void DoNotOptimize(T const& value) {
  // The empty assembly claims to read the value and to touch memory, so the optimiser has to
  // produce the value and can't drop the work behind it.
  asm volatile("" : : "r,m"(value) : "memory");
}

class State {
 public:
  explicit State(std::int64_t iterations) : iterations_(iterations) {}

  struct Iterator {
    std::int64_t left;
    // The argument is ignored: the count left in the begin iterator alone ends the loop, and end()
    // is there only to satisfy the range-for syntax.
    bool operator!=(const Iterator&) const { return left > 0; }
    void operator++() { --left; }
    int operator*() const { return 0; }
  };
  Iterator begin() { return {iterations_}; }
  Iterator end() { return {0}; }

  std::int64_t iterations() const { return iterations_; }
  // This only records the message; the loop goes on unless the benchmark function returns by
  // itself.
  void SkipWithError(const char* message) { error_ = message; }
  void SetBytesProcessed(std::int64_t) {}
  const std::string& error() const { return error_; }

  std::map<std::string, double> counters;

 private:
  std::int64_t iterations_;
  std::string error_;
};

namespace internal {

struct Benchmark {
  const char* name;
  void (*run)(State&);
  TimeUnit unit = kNanosecond;
  Benchmark* Unit(TimeUnit u) {
    unit = u;
    return this;
  }
};

inline std::vector<Benchmark*>& registry() {
  // Built on first call, so registrations made by static initialisers find it ready in whatever
  // order they run.
  static std::vector<Benchmark*> all;
  return all;
}

inline Benchmark* add(const char* name, void (*run)(State&)) {
  registry().push_back(new Benchmark{name, run});
  return registry().back();
}

inline int run_all() {
  using clock = std::chrono::steady_clock;
  // Both arrays are indexed by TimeUnit and must keep its order.
  const char* units[] = {"ns", "us", "ms", "s"};
  const double scale[] = {1e9, 1e6, 1e3, 1};
  std::printf("%-40s %14s %12s  counters\n", "Benchmark", "Time", "Iterations");
  for (Benchmark* b : registry()) {
    std::int64_t n = 1;
    for (;;) {
      State state(n);
      auto start = clock::now();
      b->run(state);
      double seconds = std::chrono::duration<double>(clock::now() - start).count();
      if (!state.error().empty()) {
        std::printf("%-40s ERROR: %s\n", b->name, state.error().c_str());
        break;
      }
      if (seconds >= 0.5 || n >= (std::int64_t(1) << 30)) {
        std::printf("%-40s %11.3g %-2s %12lld ", b->name, seconds / double(n) * scale[b->unit], units[b->unit],
                    static_cast<long long>(n));
        for (const auto& [key, value] : state.counters) std::printf(" %s=%.4g", key.c_str(), value);
        std::printf("\n");
        break;
      }
      // Aims at 0.6 s: 100 iterations in 0.125 s give 480 + 1 = 481. The + 1 matters for slow
      // functions, since one iteration of 0.4 s gives 1.5, cut to 1, and would repeat for ever.
      // Runs of 10 ms or less are too short to scale from, so they grow tenfold.
      n = seconds > 0.01 ? std::int64_t(double(n) * 0.6 / seconds) + 1 : n * 10;
    }
  }
  return 0;
}

}  // namespace internal
}  // namespace benchmark

// Two levels are needed so that __LINE__ is expanded to its number before ## pastes it.
#define LAB_BENCH_CONCAT2(a, b) a##b
#define LAB_BENCH_CONCAT(a, b) LAB_BENCH_CONCAT2(a, b)
#define BENCHMARK(fn) \
  static ::benchmark::internal::Benchmark* LAB_BENCH_CONCAT(lab_bench_, __LINE__) = ::benchmark::internal::add(#fn, fn)
#define BENCHMARK_MAIN() \
  int main() { return ::benchmark::internal::run_all(); }
