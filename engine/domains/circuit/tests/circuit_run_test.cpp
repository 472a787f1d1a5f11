// Recording a circuit beside the world: traces, going back in time,
// switches, series, readings and the frame.
#include <gtest/gtest.h>

#include <cmath>

#include "circuits.h"
#include "domains/circuit/readings.h"

namespace lab {
namespace {

using test::battery;
using test::capacitor;
using test::circuit;
using test::resistor;
using test::wire;

std::vector<CircuitComponent> rc() {
  return circuit({battery(10, 0, {0, 0}, {0, 1}), resistor(1000, {0, 1}, {1, 1}), capacitor(2e-3, 0, {1, 1}, {1, 0}),
                  wire({1, 0}, {0, 0})});
}

TEST(CircuitRun, TracesKeepTheirSpacingAndBounds) {
  CircuitRun run = test::run_for(rc(), 10.0);
  const auto& sim = *run.simulator();
  EXPECT_NEAR(sim.time(), 10.0, 1e-9);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& recent = sim.trace()[i];
    EXPECT_LE(recent.back().time - recent.front().time, 4.5 + 1e-9);
    EXPECT_GE(recent.size(), 4000u);
    const auto& trace = run.traces()[i];
    ASSERT_GT(trace.size(), 4000u);
    for (std::size_t k = 1; k < trace.size(); ++k) ASSERT_GE(trace[k].time - trace[k - 1].time, 0.0019);
    EXPECT_NEAR(trace.back().time, 10.0, 0.0021);
  }
  // A resistive circuit adds one sample per record.
  auto resistive = circuit({battery(6, 0, {0, 0}, {0, 1}), resistor(3, {0, 1}, {0, 0})});
  CircuitRun r = test::run_for(resistive, 1.0);
  EXPECT_EQ(r.traces()[1].size(), 121u);
  EXPECT_EQ(r.traces()[1][5].time, 5 * test::kTick);
  EXPECT_DOUBLE_EQ(r.traces()[1][5].current, 2);
}

// A resistive circuit appends one sample per record, so its long trace
// reaches the cap cheaply: at 60 000 samples every second one goes, the
// first stays, and from then on every second sample is taken, so the trace
// keeps the start and stays evenly spaced.
TEST(CircuitRun, LongTracesThinEvenlyAtTheCap) {
  auto parts = circuit({battery(6, 0, {0, 0}, {0, 1}), resistor(3, {0, 1}, {0, 0})});
  CircuitRun run;
  constexpr double kEvery = 0.002;
  for (int k = 0; k < 59999; ++k) run.record(parts, k * kEvery);
  ASSERT_EQ(run.traces()[1].size(), 59999u);
  run.record(parts, 59999 * kEvery - 0.0015);  // too close to the last sample
  ASSERT_EQ(run.traces()[1].size(), 59999u);
  run.record(parts, 59999 * kEvery);
  const auto& trace = run.traces()[1];
  ASSERT_EQ(trace.size(), 30000u);
  EXPECT_EQ(trace.front().time, 0);
  for (std::size_t k = 0; k < trace.size(); ++k) ASSERT_EQ(trace[k].time, 2 * k * kEvery) << k;
  for (int k = 60000; k < 60004; ++k) run.record(parts, k * kEvery);
  ASSERT_EQ(trace.size(), 30002u);
  EXPECT_EQ(trace.back().time, 60002 * kEvery);
}

// One world step past the simulator's own few seconds (a long step of an
// off-screen run) still reaches the long trace whole, from time 0.
TEST(CircuitRun, ALongStepKeepsEverySampleOfTheLongTrace) {
  CircuitRun run;
  run.record(rc(), 0);
  run.record(rc(), 10.0);
  const auto& trace = run.traces()[2];
  EXPECT_NEAR(trace.front().time, 0.001, 1e-12);  // the first step's sample
  EXPECT_NEAR(trace[1].time, 0.003, 1e-12);
  EXPECT_NEAR(trace.back().time, 10.0, 0.0021);
  for (std::size_t k = 1; k < trace.size(); ++k) ASSERT_LT(trace[k].time - trace[k - 1].time, 0.0021) << k;
}

TEST(CircuitRun, GoingBackInTimeReplaysFromTheStart) {
  auto parts = rc();
  CircuitRun run = test::run_for(parts, 2.0);
  run.record(parts, 0.5);
  CircuitRun fresh = test::run_for(parts, 0.5);
  EXPECT_NEAR(run.simulator()->time(), 0.5, 1e-9);
  EXPECT_EQ(run.simulator()->capacitor_voltage(2), fresh.simulator()->capacitor_voltage(2));
}

TEST(CircuitRun, TogglesOnlySwitches) {
  auto parts =
      circuit({battery(6, 0, {0, 0}, {0, 1}), test::switch_part(true, {0, 1}, {1, 1}), resistor(3, {1, 1}, {0, 0})});
  CircuitRun run;
  EXPECT_FALSE(run.toggle_switch(parts, 0));
  EXPECT_FALSE(run.toggle_switch(parts, -1));
  EXPECT_FALSE(run.toggle_switch(parts, 3));
  // Without a simulator only the part changes.
  EXPECT_TRUE(run.toggle_switch(parts, 1));
  EXPECT_FALSE(parts[1].kind.closed);
  EXPECT_FALSE(run.simulator());
  run.record(parts, 0);
  EXPECT_EQ(circuit_frame(run)->current[2], 0);
  EXPECT_TRUE(run.toggle_switch(parts, 1));
  EXPECT_NEAR(circuit_frame(run)->current[2], 2, 1e-5);
}

TEST(CircuitRun, SeriesReadTheLongTrace) {
  auto resistive = circuit({battery(6, 0, {0, 0}, {0, 1}), resistor(3, {0, 1}, {0, 0})});
  CircuitRun run = test::run_for(resistive, 1.0);
  auto all = circuit_series(run, 1, CircuitSeriesValue::time, CircuitSeriesValue::power, -5);
  ASSERT_EQ(all.size(), 1 + 2 * 121u);
  EXPECT_EQ(all[0], 121);
  EXPECT_EQ(all[1 + 2 * 120], 1.0);
  EXPECT_NEAR(all[2 + 2 * 120], 12, 1e-5);
  auto tail = circuit_series(run, 1, CircuitSeriesValue::voltage, CircuitSeriesValue::none, 120);
  ASSERT_EQ(tail.size(), 3u);
  EXPECT_NEAR(tail[1], 6, 1e-5);
  EXPECT_TRUE(std::isnan(tail[2]));
  EXPECT_EQ(circuit_series(run, 1, CircuitSeriesValue::time, CircuitSeriesValue::time, 500), std::vector<double>{121});
  EXPECT_EQ(circuit_series(run, 2, CircuitSeriesValue::time, CircuitSeriesValue::time, 0), std::vector<double>{0});
  EXPECT_EQ(circuit_series(run, -1, CircuitSeriesValue::time, CircuitSeriesValue::time, 0), std::vector<double>{0});
}

TEST(CircuitRun, ReadingsOfAPart) {
  CircuitRun run = test::run_for(rc(), 10.0);
  auto readings = circuit_part_readings(run, 2);
  std::vector<std::string> names;
  for (const auto& row : readings.rows) names.push_back(row.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Voltage V", "Current I", "Power P", "Energy Stored"}));
  const double v = run.simulator()->capacitor_voltage(2);
  EXPECT_NEAR(readings.rows[3].value, 0.5 * 2e-3 * v * v, 1e-12);
  EXPECT_EQ(readings.rows[3].unit, "J");
  EXPECT_EQ(readings.rows[3].digits, 4);
  // About 5000 long-trace samples, every eighth in the scope.
  ASSERT_TRUE(readings.scope);
  const auto& trace = run.traces()[2];
  EXPECT_EQ(readings.scope->size(), (trace.size() + 7) / 8);
  EXPECT_EQ((*readings.scope)[1][0], trace[8].time);

  EXPECT_TRUE(circuit_part_readings(run, 4).rows.empty());
  EXPECT_TRUE(circuit_part_readings(CircuitRun{}, 0).rows.empty());
  // Two samples (a resistive circuit recorded twice) are not yet a scope.
  auto resistive = circuit({battery(6, 0, {0, 0}, {0, 1}), resistor(3, {0, 1}, {0, 0})});
  CircuitRun early = test::run_for(resistive, 0);
  test::run_ticks(early, resistive, 0, 1);
  EXPECT_FALSE(circuit_part_readings(early, 1).scope);
  test::run_ticks(early, resistive, 1, 2);
  EXPECT_EQ(circuit_part_readings(early, 1).scope->size(), 3u);
}

// Every row a part can show, in order, with its unit and digits; the first
// three are magnitudes of the present solution.
TEST(CircuitRun, ReadingRowsOfEachKindOfPart) {
  // 10 V at 5 Hz into 100 Ω, 1 mF and 0.1 H in series, read at 0.45 s (two
  // whole periods in the trace), when the source's V(a) − V(b) is near −10 V.
  auto parts = circuit({test::ac_source(10, 5, {0, 0}, {0, 1}), resistor(100, {0, 1}, {1, 1}),
                        capacitor(1e-3, 0, {1, 1}, {1, 0}), test::inductor(0.1, {1, 0}, {0, 0})});
  CircuitRun run = test::run_for(parts, 0.45);
  const struct {
    const char* name;
    const char* unit;
    int digits;
  } kRows[] = {{"Voltage V", "V", 3},
               {"Current I", "A", 4},
               {"Power P", "W", 3},
               {"Effective Voltage V_rms", "V", 3},
               {"Effective Current I_rms", "A", 4},
               {"Mean Power P̄", "W", 3},
               {"Energy Stored", "J", 4}};
  const struct {
    int part;
    std::size_t rows;
  } cases[] = {{0, 6}, {1, 6}, {2, 7}, {3, 7}};
  const CircuitFrame f = *circuit_frame(run);
  ASSERT_LT(f.voltage[0], -9.9);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    const auto rows = circuit_part_readings(run, c.part).rows;
    ASSERT_EQ(rows.size(), c.rows);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(rows[k].name, kRows[k].name);
      EXPECT_EQ(rows[k].unit, kRows[k].unit);
      EXPECT_EQ(rows[k].digits, kRows[k].digits);
    }
    EXPECT_EQ(rows[0].value, std::fabs(f.voltage[c.part]));
    EXPECT_EQ(rows[1].value, std::fabs(f.current[c.part]));
    EXPECT_EQ(rows[2].value, std::fabs(f.voltage[c.part] * f.current[c.part]));
  }
  const double il = run.simulator()->inductor_current(3);
  EXPECT_NE(il, 0);
  EXPECT_EQ(circuit_part_readings(run, 3).rows[6].value, 0.5 * 0.1 * il * il);
}

TEST(CircuitRun, FrameMember) {
  auto parts =
      circuit({battery(5, 0, {0, 0}, {0, 1}), resistor(50, {0, 1}, {1, 1}), test::led(LEDColor::red, {1, 1}, {1, 0}),
               test::voltmeter({0, 1}, {0, 0}), wire({1, 0}, {0, 0})});
  CircuitRun run;
  EXPECT_FALSE(circuit_frame(run));
  run.record(parts, 0);
  auto f = circuit_frame(run);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->overloaded, std::vector<int>{2});
  EXPECT_NEAR(f->power[1], 50 * f->current[1] * f->current[1], 1e-9);
  f->current = {1, -0.5, 0, 0, 0};
  f->voltage = {-6, 2, 0, 0, 0};
  f->power = {6, 1, 0, 0, 0};
  EXPECT_EQ(
      encode_circuit_frame(*f),
      R"({"current":[1,-0.5,0,0,0],"overloaded":[2],"power":[6,1,0,0,0],"shortCircuit":false,"voltage":[-6,2,0,0,0]})");
}

}  // namespace
}  // namespace lab
