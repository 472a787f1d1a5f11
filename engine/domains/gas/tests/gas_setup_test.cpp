// Setting the molecules up: the generator, the start temperature and speeds
// of a two-dimensional gas, and repeatability.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "domains/gas/measures.h"
#include "domains/gas/quantities.h"
#include "domains/gas/random.h"
#include "domains/gas/setup.h"
#include "domains/gas/units.h"
#include "gas_run.h"

namespace lab::gas {
namespace {

TEST(GasSetup, TheGeneratorIsSplitMix64StartedOneDrawIn) {
  // SplitMix64 from state 0 gives 0xE220A8397B1DCDAF, then these two.
  std::uint64_t state = kSplitMixStart;
  EXPECT_EQ(next_uniform(state), static_cast<double>(0x6E789E6AA1B965F4ull >> 11) * 0x1.0p-53);
  EXPECT_EQ(next_uniform(state), static_cast<double>(0x06C45D188009454Full >> 11) * 0x1.0p-53);
}

TEST(GasSetup, EachMoleculeTakesSixDrawsInTurn) {
  // The default box: 12 columns of 10/12 nm, 13 rows of 12/13 nm.
  const GasContainer c = new_gas_container("G", {0, 0});
  const GasState s = build_gas_state(c);
  const int n = 150, columns = 12;
  const double w = 10.0 / 12, h = 12.0 / 13;
  std::uint64_t rng = kSplitMixStart;
  std::vector<double> vx(n), vy(n);
  for (int i = 0; i < n; ++i) {
    double u[6];
    for (double& d : u) d = next_uniform(rng);
    SCOPED_TRACE(i);
    EXPECT_EQ(s.x[i], w * ((i % columns) + 0.5 + (u[0] - 0.5) * 0.3));
    EXPECT_EQ(s.y[i], h * ((i / columns) + 0.5 + (u[1] - 0.5) * 0.3));
    vx[i] = std::sqrt(-2 * std::log(std::max(u[2], 1e-12))) * std::cos(2 * kPi * u[3]);
    vy[i] = std::sqrt(-2 * std::log(std::max(u[4], 1e-12))) * std::cos(2 * kPi * u[5]);
  }
  EXPECT_EQ(s.rng, rng);
  // Removing the mean and scaling by one factor keep every velocity
  // difference in proportion to the drawn one.
  const double scale = (s.vx[1] - s.vx[0]) / (vx[1] - vx[0]);
  for (int i = 1; i < n; ++i) {
    EXPECT_NEAR(s.vx[i] - s.vx[0], scale * (vx[i] - vx[0]), 1e-12) << i;
    EXPECT_NEAR(s.vy[i] - s.vy[0], scale * (vy[i] - vy[0]), 1e-12) << i;
  }
}

TEST(GasSetup, TheDefaultGasStartsAtItsTemperatureWithoutMomentum) {
  const GasContainer c = new_gas_container("G", {0, 0});
  const GasState s = build_gas_state(c);
  ASSERT_EQ(s.x.size(), 150u);
  // Two degrees of freedom: U = N·k·T exactly, after the scaling.
  EXPECT_NEAR(kinetic_temperature(s), 300, 1e-9);
  EXPECT_NEAR(s.measuredTemperature, 300, 1e-9);
  EXPECT_NEAR(s.startEnergy, 150 * kGasConstant * 300, 1e-9);
  double px = 0, py = 0;
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    px += s.vx[i];
    py += s.vy[i];
    EXPECT_GT(s.x[i], 0);
    EXPECT_LT(s.x[i], c.width);
    EXPECT_GT(s.y[i], 0);
    EXPECT_LT(s.y[i], c.startHeight);
  }
  EXPECT_NEAR(px, 0, 1e-12);
  EXPECT_NEAR(py, 0, 1e-12);

  const GasValues q = gas_quantity_values(s);
  // v_rms = √(2kT/m) for two dimensions: 422.1 m/s for nitrogen at 300 K.
  const double rms = std::sqrt(2 * kGasConstant * 300 / 28) * 1000;
  EXPECT_NEAR(q[static_cast<int>(GasQuantity::rmsSpeed)], rms, 1e-9 * rms);
  // The mean speed of the 2-D Maxwell distribution is √(π/4)·v_rms; 150
  // draws scatter it by about 2 %.
  EXPECT_NEAR(q[static_cast<int>(GasQuantity::meanSpeed)] / rms, std::sqrt(kPi / 4), 0.04);
  EXPECT_NEAR(q[static_cast<int>(GasQuantity::internalEnergy)], 150 * kGasConstant * 300 * kZeptojoulesPerEnergy, 1e-9);
  EXPECT_EQ(s.lidHeight, 12);
  EXPECT_EQ(s.heatIn, 0);
  EXPECT_EQ(s.workOn, 0);
  EXPECT_TRUE(s.bins.empty());
}

TEST(GasSetup, TheSameValuesGiveTheSameMolecules) {
  GasContainer c = new_gas_container("A", {0, 0});
  const GasState a = build_gas_state(c);
  c.id = "B";
  c.walls = GasContainer::Walls::heatBath;  // not a set-up value
  const GasState b = build_gas_state(c);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.vy, b.vy);
  EXPECT_EQ(a.rng, b.rng);
}

TEST(GasSetup, NoMoleculesGiveZerosNotNaN) {
  for (int count : {0, -5}) {
    test::GasRun run;
    run.container.count = count;
    GasState& s = run.start();
    EXPECT_TRUE(s.x.empty());
    EXPECT_EQ(s.measuredTemperature, 0);
    run.seconds(1);
    for (double v : gas_quantity_values(*run.state)) EXPECT_TRUE(std::isfinite(v)) << count;
    EXPECT_EQ(gas_quantity_values(*run.state)[static_cast<int>(GasQuantity::pressure)], 0);
  }
}

TEST(GasSetup, AFlatWideBoxGetsOneRow) {
  GasContainer c = new_gas_container("G", {0, 0});
  c.width = 100;
  c.startHeight = 1e-200;
  c.count = 10;
  const GasState s = build_gas_state(c);
  ASSERT_EQ(s.x.size(), 10u);
  for (double y : s.y) EXPECT_LT(y, 1e-199);
  for (double x : s.x) EXPECT_TRUE(std::isfinite(x));
}

}  // namespace
}  // namespace lab::gas
