// The runtime over a scene's containers: when states are set up afresh, the
// recorded samples and series, frames and readings.
#include <gtest/gtest.h>

#include <cmath>

#include "core/json/parse.h"
#include "domains/gas/measures.h"
#include "domains/gas/runtime.h"
#include "gas_run.h"

namespace lab::gas {
namespace {

// Drives GasRuntime with world times in seconds, at the default 20 ps of gas time each, and checks
// the state and trace it keeps under each container id. Series, frames and readings are then drawn
// from these by the container's index in the list. The list is handed over again on each call, so
// a test edits or erases containers between two advances to see what is kept, rebuilt or dropped.
// Where a reference is needed, a test steps a separate state with advance_gas or fills a GasState
// by hand.
std::vector<GasContainer> one_gas() { return {new_gas_container("G1", {0, 0})}; }

TEST(GasRuntime, ChangingASetUpValueSetsTheMoleculesUpAfresh) {
  struct Case {
    const char* what;
    void (*edit)(GasContainer&);
    bool rebuilds;
  };
  // The first five values shape the molecules' start, so changing one makes the current molecules
  // invalid. The last four are read from the container during each step and can change under a
  // running gas.
  const Case cases[] = {
      {"count", [](GasContainer& c) { c.count = 100; }, true},
      {"molecular mass", [](GasContainer& c) { c.molecularMass = 4; }, true},
      {"start temperature", [](GasContainer& c) { c.startTemperature = 400; }, true},
      {"width", [](GasContainer& c) { c.width = 9; }, true},
      {"start height", [](GasContainer& c) { c.startHeight = 11; }, true},
      {"wall temperature", [](GasContainer& c) { c.wallTemperature = 900; }, false},
      {"walls", [](GasContainer& c) { c.walls = GasContainer::Walls::heatBath; }, false},
      {"lid", [](GasContainer& c) { c.lid = GasContainer::Lid::freePiston; }, false},
      {"held height", [](GasContainer& c) { c.height = 5; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GasContainer> gases = one_gas();
    GasRuntime runtime;
    runtime.advance(gases, 0);
    runtime.advance(gases, 1);
    c.edit(gases[0]);
    runtime.advance(gases, 1.5);
    // A fresh state stepped from gas time 0 straight to 30 ps.
    std::optional<GasState> fresh;
    CollisionGrid grid;
    advance_gas(fresh, gases[0], 1.5, grid);
    const GasState* s = runtime.state("G1");
    ASSERT_NE(s, nullptr);
    // 1.5 s at 20 ps/s is 30 ps whether the state was rebuilt or kept, so the time alone cannot
    // tell the two apart.
    EXPECT_NEAR(s->time, 30, 1e-6);
    // The comparison is exact on purpose. A rebuilt state repeats the steps of `fresh` and matches
    // it bit for bit, while a kept one was first stepped to 20 ps and has different coordinates.
    EXPECT_EQ(s->x == fresh->x && s->vy == fresh->vy, c.rebuilds);
  }
}

TEST(GasRuntime, GoingBackInTimeRebuildsAndEmptiesTheTrace) {
  std::vector<GasContainer> gases = one_gas();
  GasRuntime runtime;
  for (int k = 0; k <= 60; ++k) runtime.advance(gases, k / 120.0);
  // One sample for each new time, both ends counted: k = 0 to 60 gives 61.
  EXPECT_EQ(runtime.trace("G1").size(), 61u);
  const std::vector<double> before = runtime.state("G1")->x;
  runtime.advance(gases, 0);  // reset
  EXPECT_EQ(runtime.trace("G1").size(), 1u);
  EXPECT_EQ(runtime.state("G1")->time, 0);
  // `before` was copied after 10 ps of flight, so molecules put back at their start must differ
  // from it.
  EXPECT_NE(runtime.state("G1")->x, before);
  // The same time again records nothing new.
  runtime.advance(gases, 0);
  EXPECT_EQ(runtime.trace("G1").size(), 1u);
}

TEST(GasRuntime, PressureIsMeasuredOverTheLast40PsOfBins) {
  GasState s;
  // Each bin holds its start in ps, its impulse and the box's perimeter in nm, here 2·(10 + 12) =
  // 44.
  s.bins = {{0, 10, 44}, {0.5, 10, 44}};
  s.time = 0.25;  // the bins span no more than 0.25 ps yet
  EXPECT_EQ(measured_pressure(s), 0);
  s.time = 0.75;
  // Impulse over time and wall length: 20 / (0.75 · 44) ≈ 0.606, which the factor 1660.539 turns
  // into about 1006 kPa.
  EXPECT_DOUBLE_EQ(measured_pressure(s), 20 / (0.75 * 44) * 1660.539);
  // A bin that started more than 40 ps ago no longer counts.
  s.bins = {{0, 1000, 40}, {0.5, 10, 44}, {1, 10, 48}};
  s.time = 40.25;
  // The window opens at 40.25 - 40 = 0.25 ps, so the bin at 0 drops out with its impulse of 1000.
  // Time counts from the first bin left, 40.25 - 0.5 = 39.75, and the wall length is the mean of
  // 44 and 48.
  EXPECT_DOUBLE_EQ(measured_pressure(s), 20 / (39.75 * 46) * 1660.539);
}

TEST(GasRuntime, AnAdvanceTakesAtMost4000StepsAndSkipsTheRest) {
  test::GasRun run;
  run.start();
  advance_gas(run.state, run.container, 10, run.grid);  // 200 ps asks for 20 000 steps
  // The clock ends at the time asked for, although the molecules moved for only part of it.
  EXPECT_EQ(run.state->time, 200);
  // 4000 steps of 0.01 ps: the bins end at 40 ps.
  EXPECT_GE(run.state->bins.back().start, 39.5);
  // Bins start at multiples of 0.5 ps. Rounding in the sum of 4000 steps can leave the last one at
  // 39.5 or at 40, so both pass.
  EXPECT_LE(run.state->bins.back().start, 40);
}

TEST(GasRuntime, SeriesPairTheChosenQuantitiesFromAStart) {
  std::vector<GasContainer> gases = one_gas();
  GasRuntime runtime;
  for (int k = 0; k < 5; ++k) runtime.advance(gases, k / 120.0);
  const auto& trace = runtime.trace("G1");
  ASSERT_EQ(trace.size(), 5u);

  // 99 is no quantity index, so the horizontal values are times. Index 2 is the volume, and 3 is
  // the first sample wanted.
  std::vector<double> s = runtime.series(gases, 0, 99, 2, 3);  // time against volume
  ASSERT_EQ(s.size(), 1u + 2 * 2);
  // The first number is the length of the whole trace, not the number of pairs returned; here 5,
  // followed by the pairs of samples 3 and 4.
  EXPECT_EQ(s[0], 5);
  EXPECT_EQ(s[1], 3 / 120.0);
  EXPECT_EQ(s[2], trace[3].values[2]);
  EXPECT_EQ(s[4], trace[4].values[2]);

  EXPECT_EQ(runtime.series(gases, 0, -1, 0, -7).size(), 1u + 2 * 5);  // from ≤ 0 means 0
  // A start beyond the end leaves the count alone, and a container index outside the list gives a
  // count of 0.
  EXPECT_EQ(runtime.series(gases, 0, 0, 1, 50), std::vector<double>{5});
  EXPECT_EQ(runtime.series(gases, 1, 0, 1, 0), std::vector<double>{0});
  EXPECT_EQ(runtime.series(gases, -1, 0, 1, 0), std::vector<double>{0});
}

TEST(GasRuntime, TracesDropTheirOldestSamplesAtTheLimit) {
  std::vector<GasContainer> gases = one_gas();
  gases[0].count = 0;  // cheap to step
  GasRuntime runtime;
  // The times differ by a millionth of a second, enough for each call to add a sample. The last
  // call brings the trace to kTraceLimit, which cuts it to the newest kTraceKeep at once.
  for (std::size_t k = 0; k < kTraceLimit; ++k) runtime.advance(gases, static_cast<double>(k) * 1e-6);
  const auto& trace = runtime.trace("G1");
  ASSERT_EQ(trace.size(), kTraceKeep);
  EXPECT_EQ(trace.back().time, static_cast<double>(kTraceLimit - 1) * 1e-6);
}

TEST(GasRuntime, ContainersLeavingTheSceneAreForgotten) {
  std::vector<GasContainer> gases = {new_gas_container("A", {0, 0}), new_gas_container("B", {3, 0})};
  GasRuntime runtime;
  runtime.advance(gases, 0.1);
  ASSERT_NE(runtime.state("A"), nullptr);
  // B moves to index 0 but keeps its state, which belongs to the id and not to the place in the
  // list.
  gases.erase(gases.begin());
  runtime.advance(gases, 0.2);
  EXPECT_EQ(runtime.state("A"), nullptr);
  EXPECT_TRUE(runtime.trace("A").empty());
  EXPECT_NE(runtime.state("B"), nullptr);
}

TEST(GasRuntime, AContainerThatCannotBeSimulatedKeepsNoState) {
  // An edit that bypassed the document checks: nothing divides by the mass.
  std::vector<GasContainer> gases = one_gas();
  // step_gas divides by the mass when it chooses the step length, so the container has to be
  // turned away before any step.
  gases[0].molecularMass = 0;
  GasRuntime runtime;
  runtime.advance(gases, 0.5);
  EXPECT_EQ(runtime.state("G1"), nullptr);
  const std::vector<GasFrame> frames = runtime.frames(gases);
  // The container still gets a frame, an empty one, so frames keep the same indices as the
  // containers.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(frames[0].x.empty());
  EXPECT_FALSE(runtime.readings(gases, 0).has_value());
}

TEST(GasRuntime, FramesShowTheMoleculesOrTheStartValues) {
  std::vector<GasContainer> gases = one_gas();
  GasRuntime runtime;
  // Nothing has been advanced yet, so lid and temperature come from the container, while pressure
  // and volume are 0.
  const std::vector<GasFrame> before = runtime.frames(gases);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_TRUE(before[0].heat.empty());
  EXPECT_EQ(before[0].lid, 12);
  EXPECT_EQ(before[0].temperature, 300);
  EXPECT_EQ(before[0].pressure, 0);
  EXPECT_EQ(before[0].volume, 0);
  EXPECT_EQ(gas_frames_json(before), R"([{"heat":[],"lid":12,"pressure":0,"temperature":300,"volume":0,"x":[],"y":[]}])");

  runtime.advance(gases, 2);
  const GasFrame f = runtime.frames(gases)[0];
  ASSERT_EQ(f.x.size(), 150u);
  for (float h : f.heat) {
    EXPECT_GE(h, 0);
    EXPECT_LE(h, 1);
  }
  EXPECT_GT(f.pressure, 0);
  // The held lid has not moved, so the volume is still 10 · 12 = 120 nm³.
  EXPECT_NEAR(f.volume, 120, 1e-9);
  auto parsed = parse_json(gas_frames_json({f}));
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ((*parsed)[0]["x"].size(), 150u);
}

TEST(GasRuntime, ReadingsCarryTheHistogramAndTheMaxwellCurve) {
  std::vector<GasContainer> gases = one_gas();
  GasRuntime runtime;
  // Each advance covers 0.1 s, or 2 ps, about 200 steps and well below the limit of 4000. A single
  // jump to 10 s would skip most of the motion.
  for (int k = 0; k <= 1200; k += 12) runtime.advance(gases, k / 120.0);
  const std::optional<GasReadings> r = runtime.readings(gases, 0);
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(runtime.readings(gases, 1).has_value());
  ASSERT_EQ(r->histogram.size(), 20u);
  ASSERT_EQ(r->curve.size(), 81u);
  // v_top = 3·v_p = 3·√(2kT/m), in m/s.
  EXPECT_NEAR(r->top, 3 * std::sqrt(2 * 0.0083144626 * 300 / 28) * 1000, 1e-6);
  // Both are densities over speed: the histogram holds the molecules
  // below v_top (nearly all), the curve integrates to about 1.
  const double width = r->top / 1000 / 20;
  double histogram = 0, curve = 0;
  for (double h : r->histogram) histogram += h * width;
  // The trapezoid rule over 80 intervals between 81 points; dividing by 1000 turns m/s into nm/ps.
  for (std::size_t k = 1; k < r->curve.size(); ++k) curve += (r->curve[k - 1] + r->curve[k]) / 2 * (r->top / 1000 / 80);
  EXPECT_LE(histogram, 1 + 1e-12);
  EXPECT_GT(histogram, 0.98);
  EXPECT_NEAR(curve, 1 - std::exp(-9), 1e-3);  // ∫0..3v_p of the 2-D Maxwell density
  EXPECT_EQ(r->curve[0], 0);
  // Every fiftieth ps adds a pressure-volume point after the first 2 ps.
  EXPECT_GE(r->pv.size(), 3u);
  const std::string json = gas_readings_json(*r);
  auto parsed = parse_json(json);
  ASSERT_TRUE(parsed.ok()) << json;
  EXPECT_EQ((*parsed)["rows"].size(), 10u);
  EXPECT_EQ((*parsed)["rows"][0]["name"], "Temperature T");
  EXPECT_EQ((*parsed)["pv"][0].size(), 2u);
}

TEST(GasRuntime, QuantityNamesAndUnitsComeInOrder) {
  // The order is part of the interface: a quantity's place here is the index that series takes.
  EXPECT_EQ(gas_quantities_json(),
            R"([{"name":"Temperature T","unit":"K"},{"name":"Pressure P","unit":"kPa"},)"
            R"({"name":"Volume V","unit":"nm³"},{"name":"Internal Energy U","unit":"zJ"},)"
            R"({"name":"Heat In Q","unit":"zJ"},{"name":"Work on Gas W","unit":"zJ"},)"
            R"({"name":"Mean Speed","unit":"m/s"},{"name":"RMS Speed","unit":"m/s"}])");
}

}  // namespace
}  // namespace lab::gas
