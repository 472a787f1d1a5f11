#pragma once
// A container advanced tick by tick as the world does it: 120 ticks per
// second of world time.
#include <optional>

#include "domains/gas/runtime.h"

namespace lab::gas::test {

struct GasRun {
  GasContainer container = new_gas_container("G", {0, 0});
  std::optional<GasState> state;
  CollisionGrid grid;
  int tick = 0;

  GasState& start() {
    advance_gas(state, container, 0, grid);
    return *state;
  }
  // Advances by `count` ticks, calling `each` after every tick.
  template <typename F>
  void ticks(int count, F&& each) {
    for (int i = 0; i < count; ++i) {
      advance_gas(state, container, ++tick / 120.0, grid);
      each(*state);
    }
  }
  void ticks(int count) {
    ticks(count, [](const GasState&) {});
  }
  // World seconds, at 20 ps each by default.
  void seconds(double s) { ticks(static_cast<int>(s * 120)); }
};

}  // namespace lab::gas::test
