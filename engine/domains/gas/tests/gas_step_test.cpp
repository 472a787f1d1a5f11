// Single steps on hand-placed molecules, checked value for value.
#include <gtest/gtest.h>

#include "domains/gas/setup.h"
#include "domains/gas/step.h"

namespace lab::gas {
namespace {

// Two molecules at rest positions a and b, heading for each other.
GasState pair_at(double ax, double ay, double bx, double by) {
  GasContainer c = new_gas_container("G", {0, 0});
  c.count = 2;
  GasState s = build_gas_state(c);
  s.x = {ax, bx};
  s.y = {ay, by};
  s.vx = {1, -1};
  s.vy = {1, -1};
  return s;
}

TEST(GasStep, DisksCollideOnlyCloserThanOneDiameter) {
  struct Case {
    const char* what;
    double bx, by;  // the first molecule sits at (2, 2)
    bool collides;
  };
  // Squared distances around 0.01 nm², compared as the double 0.01.
  const Case cases[] = {
      {"d² is exactly 0.01", 0x1.07ae147ae1ee4p+1, 0x1.0a3d70a3d68d5p+1, false},
      {"d² is just below 0.01", 0x1.07ae147ae1ee3p+1, 0x1.0a3d70a3d68d5p+1, true},
      {"d just over 0.1", 2.1, 2, false},
      {"well inside", 2.05, 2.05, true},
  };
  const GasContainer c = new_gas_container("G", {0, 0});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GasState s = pair_at(2, 2, k.bx, k.by);
    CollisionGrid grid;
    // A step this short moves nobody: the collision test sees these positions.
    step_gas(s, c, 1e-30, grid);
    ASSERT_EQ(s.x[0], 2);
    ASSERT_EQ(s.x[1], k.bx);
    EXPECT_EQ(s.vx[0] != 1, k.collides);
  }
}

}  // namespace
}  // namespace lab::gas
