#pragma once
// The formulas the formula benchmarks evaluate, and a world for them: a
// formula force with body quantities (evaluated every sub-step) and a stop
// condition. Shared by formula_bench.cpp (native) and formula_timing.cpp
// (the wasm figure) so that both builds time the same work.
#include <string_view>

#include "core/formula/formula.h"

namespace lab::bench {

struct FormulaCase {
  const char* name;
  const char* text;
};

inline constexpr FormulaCase kFormulaCases[] = {
    {"force", "600 + 100*(y - 0.3) + if(t < 1, 0, 4*(t - 1)) * sin(θ) - 0.5*Κιβώτιο.m*Κιβώτιο.v^2"},
    {"stop", "t > 0.1 and Κιβώτιο.y >= 2.6 or [Κύβος Α].an > 3"},
    {"constant", "9.81 * 2"},
};

inline constexpr std::string_view kBodies[] = {"Σώμα", "Κύβος Α", "Κιβώτιο"};
inline constexpr std::string_view kVariables[] = {"k"};

class BenchWorld final : public FormulaWorld {
 public:
  double t = 1.5;
  double time() const override { return t; }
  double gravity() const override { return 9.81; }
  double variable(std::size_t) const override { return 100; }
  bool body(std::size_t i, BodyState& s) const override {
    s = BodyState{1.0 + static_cast<double>(i), 2, 3, 4, 0.5, -2, 2, 0, -9.81};
    return true;
  }
  double joint_force(std::size_t) const override { return 0; }
  double joint_length(std::size_t) const override { return 0; }
};

inline Formula compile_bench_formula(const char* text) {
  FormulaScope scope{kBodies, kVariables, 0, std::nullopt};
  FormulaResult r = compile_formula_checked(text, scope);
  return r.ok() ? std::move(r.formula()) : Formula();
}

}  // namespace lab::bench
