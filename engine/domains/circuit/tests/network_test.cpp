// Nodes from positions, the ground, the solver, the companion rule of each
// step and what an unsolvable network answers.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "circuits.h"
#include "domains/circuit/dense_solver.h"
#include "domains/circuit/nodes.h"
#include "domains/circuit/readings.h"

namespace lab {
namespace {

using test::battery;
using test::capacitor;
using test::circuit;
using test::resistor;
using test::wire;

TEST(CircuitNodes, JoinTerminalsThatRoundToTheSameMillimetre) {
  const struct {
    float x1, x2;
    bool joined;
  } cases[] = {
      {1.0002f, 0.9998f, true},   // both 1000 mm
      {1.0004f, 1.0006f, false},  // 1000 and 1001 mm
      {-0.0004f, 0.0004f, true},  // both 0
      {-1.0005f, -1.0015f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x1);
    auto nodes = circuit_nodes(circuit({wire({0, 5}, {c.x1, 0}), wire({c.x2, 0}, {0, 6})}));
    EXPECT_EQ(nodes.a, (std::vector<int>{0, c.joined ? 1 : 2}));
    EXPECT_EQ(nodes.count, c.joined ? 3 : 4);
  }
}

TEST(CircuitNodes, KeysOfHugeOrNonFinitePositionsSaturate) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float x;
    std::int64_t key;
  } cases[] = {
      {1.5f, 1500},         {-2.0005f, -2001}, {1e6f, 1000000000}, {1e30f, kMax},         {FLT_MAX, kMax},
      {-FLT_MAX, kMin + 1}, {inf, kMax},       {-inf, kMin + 1},   {std::nanf(""), kMin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(millimetre_key(c.x), c.key);
  }
}

TEST(DenseSolver, PivotsAndRefusesNearlySingularMatrices) {
  DenseLU lu;
  lu.factor({0, 2, 4, 1}, 2);  // needs a row swap
  ASSERT_FALSE(lu.singular());
  std::vector<double> b{6, 7};
  lu.solve(b);
  EXPECT_DOUBLE_EQ(b[0], 1);
  EXPECT_DOUBLE_EQ(b[1], 3);
  lu.factor({1, 2, 2, 4}, 2);
  EXPECT_TRUE(lu.singular());
  lu.factor({1e-15}, 1);
  EXPECT_TRUE(lu.singular());
  lu.factor({2e-15}, 1);
  EXPECT_FALSE(lu.singular());
}

const CircuitFrame frame_of(const std::vector<CircuitComponent>& parts, double seconds = 0) {
  return *circuit_frame(test::run_for(parts, seconds));
}

TEST(CircuitNetwork, WithoutABatteryGroundsTheFirstNode) {
  // A charged capacitor discharging through a resistor, no source at all.
  auto parts = circuit({capacitor(1e-3, 5, {0, 0}, {0, 1}), resistor(1000, {0, 1}, {0, 0})});
  CircuitFrame f = frame_of(parts, 1.0);
  EXPECT_NEAR(f.voltage[0], 5 * std::exp(-1.0), 1e-4);
  EXPECT_NEAR(f.current[1], f.voltage[1] / 1000, 1e-12);
}

TEST(CircuitNetwork, AWireAcrossABatteryIsAShortCircuit) {
  CircuitFrame f = frame_of(circuit({battery(6, 0, {0, 0}, {0, 1}), wire({0, 1}, {0, 0})}));
  EXPECT_TRUE(f.shortCircuit);
  EXPECT_NEAR(f.current[0], 6e6, 1);
  EXPECT_FALSE(frame_of(circuit({battery(6, 0, {0, 0}, {0, 1}), resistor(1, {0, 1}, {0, 0})})).shortCircuit);
}

TEST(CircuitNetwork, UnsolvableNetworksReadZeroAndTheRunGoesOn) {
  // Two ideal batteries of different EMF in parallel have no solution; the
  // charged capacitor beside them keeps its charge through the failed steps.
  auto parts = circuit({battery(6, 0, {0, 0}, {0, 1}), battery(9, 0, {0, 0}, {0, 1}),
                        capacitor(1e-3, 3, {5, 0}, {5, 1}), resistor(1e12, {5, 1}, {5, 0})});
  CircuitRun run = test::run_for(parts, 1.0);
  CircuitFrame f = *circuit_frame(run);
  EXPECT_EQ(f.current, std::vector<double>(4, 0.0));
  EXPECT_EQ(f.voltage, std::vector<double>(4, 0.0));
  EXPECT_FALSE(f.shortCircuit);
  EXPECT_TRUE(f.overloaded.empty());
  EXPECT_EQ(run.simulator()->capacitor_voltage(2), 3);
  EXPECT_EQ(circuit_part_readings(run, 2).rows.back().value, 0.5 * 1e-3 * 9);  // "Energy Stored"

  // One node only: nothing to solve.
  EXPECT_EQ(frame_of(circuit({resistor(5, {1, 1}, {1, 1})})).current, std::vector<double>{0.0});
}

// At t = 0 a capacitor holds its stored voltage: an empty one reads 0 V and
// passes the inrush current, a charged one reads its charge.
TEST(CircuitNetwork, CapacitorsAtTimeZeroShowTheirStoredVoltage) {
  for (double stored : {0.0, 4.0}) {
    SCOPED_TRACE(stored);
    auto parts = circuit({battery(10, 0, {0, 0}, {0, 1}), resistor(100, {0, 1}, {1, 1}),
                          capacitor(1e-3, stored, {1, 1}, {1, 0}), wire({1, 0}, {0, 0})});
    CircuitRun run = test::run_for(parts, 0);
    CircuitFrame f = *circuit_frame(run);
    EXPECT_NEAR(f.voltage[2], stored, 1e-3);
    EXPECT_NEAR(f.current[2], (10 - stored) / 100, 1e-6);
    EXPECT_NEAR(circuit_part_readings(run, 2).rows.back().value, 0.5 * 1e-3 * stored * stored, 1e-12);
    // The first tick (eight whole steps) continues from there; the first
    // four steps, backward Euler at h/RC = 0.01, lag by about 5e-3 of their
    // rise each.
    test::run_ticks(run, parts, 0, 1);
    EXPECT_NEAR(circuit_frame(run)->voltage[2], stored + (10 - stored) * (1 - std::exp(-0.008 / 0.1)), 2.5e-3);
  }
}

// A half-wave rectifier: the diode state follows the source each step.
TEST(CircuitNetwork, DiodesConductOnlyForward) {
  auto parts = circuit(
      {test::ac_source(10, 2, {0, 0}, {0, 1}), test::diode(0.7, {0, 1}, {1, 1}), resistor(100, {1, 1}, {0, 0})});
  CircuitRun run = test::run_for(parts, 1.0);
  double most = 0, least = 0;
  for (const CircuitSample& s : run.traces()[2]) {
    most = std::max(most, s.current);
    least = std::min(least, s.current);
  }
  EXPECT_NEAR(most, (10 - 0.7) / 101, 1e-3);
  EXPECT_GT(least, -1e-7);
}


// Whether the step from `was` to `now` of a capacitor of C farads followed
// backward Euler, i = (C/h)(v − v₀), or the trapezoidal rule,
// i = (2C/h)(v − v₀) − i₀.
bool backward_euler_step(const CircuitSample& was, const CircuitSample& now, double farads) {
  const double g = farads / kCircuitStep;
  const double expected = g * (now.voltage - was.voltage);
  return std::fabs(now.current - expected) <= 1e-9 * (std::fabs(now.current) + std::fabs(expected)) + 1e-15;
}
bool trapezoidal_step(const CircuitSample& was, const CircuitSample& now, double farads) {
  const double g = 2 * farads / kCircuitStep;
  const double expected = g * (now.voltage - was.voltage) - was.current;
  return std::fabs(now.current - expected) <=
         1e-9 * (std::fabs(now.current) + std::fabs(expected) + std::fabs(was.current)) + 1e-15;
}

// A smoothed half-wave rectifier: the trapezoidal rule rings after a jump,
// so the first steps of a run, and the step where the diode switches (taken
// again) and those right after it, are backward Euler; every other step is
// trapezoidal.
TEST(CircuitSimulator, StepsAfterADiodeSwitchesAreBackwardEuler) {
  constexpr double kFarads = 1e-4;
  auto parts = circuit({test::ac_source(10, 50, {0, 0}, {0, 1}), test::diode(0.7, {0, 1}, {1, 1}),
                        capacitor(kFarads, 0, {1, 1}, {0, 0}), resistor(100, {1, 1}, {0, 0})});
  CircuitRun run = test::run_for(parts, 0.2);
  const auto& diode = run.simulator()->trace()[1];
  const auto& cap = run.simulator()->trace()[2];
  ASSERT_EQ(cap.size(), 200u);
  auto on = [&](std::size_t k) { return std::fabs(diode[k].current - (diode[k].voltage - 0.7)) < 1e-9; };
  EXPECT_TRUE(backward_euler_step({0, 0, 0}, cap[0], kFarads));
  int switches = 0;
  std::size_t eulerUntil = kEulerStepsAfterJump;  // the first step after the Euler steps
  for (std::size_t k = 1; k < cap.size(); ++k) {
    SCOPED_TRACE(cap[k].time);
    if (on(k) != on(k - 1)) {
      ++switches;
      eulerUntil = k + kEulerStepsAfterJump;
    }
    if (k < eulerUntil) {
      EXPECT_TRUE(backward_euler_step(cap[k - 1], cap[k], kFarads));
    } else {
      EXPECT_TRUE(trapezoidal_step(cap[k - 1], cap[k], kFarads));
    }
  }
  EXPECT_GE(switches, 19);  // on and off in each of ten periods
}

// A switch rebuilds the simulator: the first steps after it are backward
// Euler from the carried charge, then the trapezoidal rule goes on.
TEST(CircuitSimulator, TheStepsAfterASwitchAreBackwardEuler) {
  constexpr double kFarads = 2e-3;
  auto parts = circuit({capacitor(kFarads, 10, {0, 0}, {0, 1}), test::switch_part(false, {0, 1}, {1, 1}),
                        resistor(1000, {1, 1}, {0, 0})});
  CircuitRun run = test::run_for(parts, 0.5);
  const CircuitSample carried{0, run.simulator()->capacitor_voltage(0), 0};
  ASSERT_TRUE(run.toggle_switch(parts, 1));
  test::run_ticks(run, parts, 60, 61);
  const auto& cap = run.simulator()->trace()[0];
  const std::size_t euler = kEulerStepsAfterJump;
  ASSERT_GE(cap.size(), euler + 2);
  EXPECT_TRUE(backward_euler_step(carried, cap[0], kFarads));
  EXPECT_FALSE(trapezoidal_step(carried, cap[0], kFarads));
  for (std::size_t k = 1; k < euler + 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(backward_euler_step(cap[k - 1], cap[k], kFarads), k < euler);
    EXPECT_EQ(trapezoidal_step(cap[k - 1], cap[k], kFarads), k >= euler);
  }
}

}  // namespace
}  // namespace lab
