// Textbook figures of the two-dimensional gas. These runs are chaotic, so
// their exact values belong to the native build alone; the tolerances below
// cover the model's real-gas effects and the scatter of 150 molecules.
#include <gtest/gtest.h>

#include <cmath>

#include "domains/gas/measures.h"
#include "domains/gas/quantities.h"
#include "domains/gas/readings.h"
#include "domains/gas/step.h"
#include "domains/gas/units.h"
#include "gas_run.h"

namespace lab::gas {
namespace {

double ideal_pressure(const GasState& s) {
  return s.measuredTemperature * static_cast<double>(s.x.size()) * kGasConstant / volume(s) * kKilopascalsPerPressure;
}

// The mean of `value` read every 40 ps (240 ticks at 20 ps/s), over `windows`
// readings: the pressure window is 40 ps long, so the readings are independent.
template <typename F>
double mean_over_windows(test::GasRun& run, int windows, F&& value) {
  double sum = 0;
  for (int i = 0; i < windows; ++i) {
    run.ticks(240);
    sum += value(*run.state);
  }
  return sum / windows;
}

TEST(GasPhysics, IdealGasLawHoldsAfterSettling) {
  test::GasRun run;
  run.seconds(2);  // 40 ps: a full pressure window
  // Disks of 0.1 nm and walls acting 0.05 nm in raise the pressure of this
  // gas about 3 % above N·k·T/V; each 40 ps window scatters by about 3 %.
  const double ratio = mean_over_windows(run, 10, [](const GasState& s) { return measured_pressure(s) / ideal_pressure(s); });
  EXPECT_NEAR(ratio, 1, 0.10);
  EXPECT_GT(ratio, 1);  // the excluded area pushes it up, never down

  const GasReadings r = gas_readings(*run.state);
  ASSERT_EQ(r.rows.size(), 10u);
  EXPECT_EQ(r.rows[2].name, "N·k·T/V");
  EXPECT_NEAR(r.rows[2].value, ideal_pressure(*run.state), 1e-9);
  EXPECT_EQ(r.rows[1].value, measured_pressure(*run.state));
}

TEST(GasPhysics, FirstLawHoldsInAnInsulatedBox) {
  test::GasRun run;
  const double u0 = kinetic_energy(run.start());
  // A still lid: no heat, no work, collisions keep the energy.
  run.seconds(2);
  EXPECT_NEAR(kinetic_energy(*run.state), u0, 1e-9 * u0);
  EXPECT_NEAR(gas_readings(*run.state).rows[7].value, 0, 1e-9 * u0);

  // Compressing: ΔU = W, and with no heat-bath wall Q stays 0.
  run.container.height = 6;
  run.seconds(8);
  const GasState& s = *run.state;
  EXPECT_EQ(s.heatIn, 0);
  EXPECT_GT(s.workOn, 0);
  EXPECT_NEAR(kinetic_energy(s) - s.startEnergy, s.workOn + s.heatIn, 1e-9 * u0);
  const GasReadings r = gas_readings(s);
  EXPECT_EQ(r.rows[7].name, "ΔU = Q + W");
  EXPECT_NEAR(r.rows[7].value, r.rows[5].value + r.rows[6].value, 1e-9 * u0);
}

TEST(GasPhysics, FirstLawHoldsWithHeatAndWork) {
  test::GasRun run;
  run.container.walls = GasContainer::Walls::heatBath;
  run.container.wallTemperature = 500;
  run.container.height = 8;
  run.seconds(10);
  const GasState& s = *run.state;
  EXPECT_GT(s.heatIn, 0);
  EXPECT_GT(s.workOn, 0);
  EXPECT_NEAR(kinetic_energy(s) - s.startEnergy, s.heatIn + s.workOn, 1e-9 * s.startEnergy);
}

TEST(GasPhysics, AdiabaticCompressionKeepsTVConstantInTwoDimensions) {
  // With two degrees of freedom γ = 2, so T·V^(γ-1) = T·V stays constant:
  // halving the volume doubles the temperature.
  test::GasRun run;
  const double t0 = kinetic_temperature(run.start());
  const double v0 = volume(*run.state);
  run.container.height = 6;
  run.seconds(16);  // the lid moves 6 nm at 0.02 nm/ps in 300 ps
  ASSERT_EQ(run.state->lidHeight, 6);
  const double t1 = kinetic_temperature(*run.state);
  // The disks' own area takes about 3 % more of the small box than of the
  // large one, and the lid at 5 % of the thermal speed adds a little
  // irreversible heating: within 5 % of the ideal figure.
  EXPECT_NEAR(t1 / t0, v0 / volume(*run.state), 0.05 * 2);
  EXPECT_GT(t1 / t0, 2);
}

TEST(GasPhysics, AHeatBathDrivesTheTemperatureToItsOwn) {
  struct Case {
    double wall;
    double heatSign;
  };
  for (const Case& c : {Case{600, 1}, Case{150, -1}}) {
    SCOPED_TRACE(c.wall);
    test::GasRun run;
    run.container.walls = GasContainer::Walls::heatBath;
    run.container.wallTemperature = c.wall;
    run.seconds(10);  // 200 ps: several wall-crossing times
    EXPECT_GT(c.heatSign * run.state->heatIn, 0);
    // 150 molecules exchanging energy with the wall scatter their
    // temperature by about 8 %; the mean over 1200 ps is within 5 %.
    const double mean = mean_over_windows(run, 30, [](const GasState& s) { return s.measuredTemperature; });
    EXPECT_NEAR(mean / c.wall, 1, 0.05);
  }
}

TEST(GasPhysics, AFreePistonSettlesWhereThePressuresBalance) {
  test::GasRun run;
  run.container.lid = GasContainer::Lid::freePiston;
  run.container.outsidePressure = 20000;
  run.seconds(10);
  EXPECT_LT(run.state->lidHeight, 12);
  const double mean = mean_over_windows(run, 15, [](const GasState& s) { return measured_pressure(s); });
  EXPECT_NEAR(mean / 20000, 1, 0.10);
}

TEST(GasPhysics, AFreePistonStaysBetweenItsLimits) {
  struct Case {
    double outsidePressure;
    double limit;  // where the lid ends
  };
  // Start height 12: the lid travels between max(1.5, 1.8) and max(24, 20).
  for (const Case& c : {Case{1e6, lowest_lid(12)}, Case{-1e6, highest_lid(12)}}) {
    SCOPED_TRACE(c.outsidePressure);
    test::GasRun run;
    run.container.count = 10;  // a thin gas, so that the outside pressure wins
    run.container.lid = GasContainer::Lid::freePiston;
    run.container.outsidePressure = c.outsidePressure;
    run.ticks(600, [](const GasState& s) {
      EXPECT_GE(s.lidHeight, lowest_lid(12));
      EXPECT_LE(s.lidHeight, highest_lid(12));
    });
    EXPECT_EQ(run.state->lidHeight, c.limit);
    for (double y : run.state->y) EXPECT_LE(y, c.limit);
  }
}

TEST(GasPhysics, AHeldLidMovesAtMost002NmPerPs) {
  test::GasRun run;
  run.start();
  run.container.height = 6;
  double last = 12;
  const double tick = 20.0 / 120;  // ps
  run.ticks(600, [&](const GasState& s) {
    EXPECT_GE(s.lidHeight, last - 0.02 * tick - 1e-12);
    last = s.lidHeight;
  });
  EXPECT_NEAR(run.state->lidHeight, 12 - 0.02 * 100, 1e-9);
  EXPECT_GT(run.state->workOn, 0);
  EXPECT_GT(run.state->measuredTemperature, 300);
}

}  // namespace
}  // namespace lab::gas
