// The circuit inside the running lab: recorded at time 0 when a scene is
// applied, advanced after every step call, read through series, readings,
// switch toggles and the frame.
#include <gtest/gtest.h>

#include "lab/apply_scene.h"
#include "lab/domain_frame.h"
#include "lab/domain_readings.h"
#include "lab/domain_series.h"
#include "lab/lab_clock.h"
#include "tests/world_test_scenes.h"
#include "domains/circuit/tests/circuits.h"

namespace lab {
namespace {

// Graph quantity numbers, as passed to `circuit_part_series` for the x and y axes.
constexpr int kTime = 0, kVoltage = 44, kCurrent = 45, kPower = 46, kTemperature = 47;
// Positions in the part list of `rc_scene`; reordering that list means changing these.
constexpr int kSwitch = 1, kResistor = 2, kCapacitor = 3;

// 10 V through a switch and 1 kΩ into 2 mF: RC = 2 s.
SceneModel rc_scene() {
  // Five parts in one loop, indexed 0 to 4, so the tests use 5 as the first index that names no
  // part.
  SceneModel s = test::empty_scene();
  s.circuit = test::circuit({
      test::battery(10, 0, {0, 0}, {0, 1}),
      test::switch_part(true, {0, 1}, {1, 1}),
      test::resistor(1000, {1, 1}, {2, 1}),
      test::capacitor(0.002, 0, {2, 1}, {2, 0}),
      test::wire({2, 0}, {0, 0}),
  });
  return s;
}

struct Pair {
  double x, y;
};

// The first number is the count of all samples, not a coordinate, so pairs start at index 1. A
// reply holding just the count gives an empty list.
std::vector<Pair> pairs(const std::vector<double>& numbers) {
  std::vector<Pair> out;
  for (std::size_t i = 1; i + 1 < numbers.size(); i += 2) out.push_back({numbers[i], numbers[i + 1]});
  return out;
}

// Steps as the page does, two ticks per call.
void run_seconds(Lab& lab, double seconds) {
  // Two ticks are 1/60 s, so a second takes 60 calls. Adding 0.5 before the cut to an integer
  // rounds to the nearest call: 1/60 s gives exactly one.
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) step(lab, 2);
}

// Needs at least one sample, since it takes the last; the one recorded when the scene is applied
// provides it.
double capacitor_volts(const Lab& lab) { return pairs(circuit_part_series(lab, kCapacitor, kTime, kVoltage, 0)).back().y; }

TEST(LabObjectsCircuit, ChargesThroughTheResistorAsTheWorldRuns) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, rc_scene()), kApplied);
  run_seconds(lab, 2);
  const auto samples = pairs(circuit_part_series(lab, kCapacitor, kTime, kVoltage, 0));
  ASSERT_FALSE(samples.empty());
  EXPECT_NEAR(samples.back().x, 2, 0.002);
  // After 2 s, one time constant, the capacitor has reached 10 · (1 − 1/e) ≈ 6.32 V.
  EXPECT_NEAR(samples.back().y, 10 * (1 - std::exp(-1.0)), 0.02);
  // Samples may be no closer than 1.9 ms apart; the last term allows for rounding in the
  // subtraction.
  for (std::size_t i = 1; i < samples.size(); ++i) EXPECT_GE(samples[i].x - samples[i - 1].x, 0.0019 - 1e-12);
}

TEST(LabObjectsCircuit, SeriesAxesByGraphQuantityNumber) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, rc_scene()), kApplied);
  run_seconds(lab, 0.5);
  const std::vector<double> voltage = circuit_part_series(lab, kResistor, kTime, kVoltage, 0);
  const std::vector<double> current = circuit_part_series(lab, kResistor, kTime, kCurrent, 0);
  const std::vector<double> power = circuit_part_series(lab, kResistor, kVoltage, kPower, 0);
  ASSERT_EQ(voltage.size(), current.size());
  const std::size_t last = voltage.size() - 1;
  EXPECT_NEAR(current[last], voltage[last] / 1000, 1e-9);
  EXPECT_NEAR(power[last], voltage[last] * current[last], 1e-9);
  // Samples are x, y pairs, so the next to last number is the last sample's x, which is the
  // voltage here.
  EXPECT_EQ(power[last - 1], voltage[last]);  // x is the voltage
  // A resistor has no temperature to plot: the sample is still there, with NaN as its y.
  EXPECT_TRUE(std::isnan(circuit_part_series(lab, kResistor, kTime, kTemperature, 0)[2]));

  const double total = voltage[0];
  // The last argument is the sample to start from. Starting three before the end returns three
  // pairs plus the count, 7 numbers, and the count still covers the whole trace.
  const std::vector<double> tail = circuit_part_series(lab, kResistor, kTime, kVoltage, static_cast<int>(total) - 3);
  EXPECT_EQ(tail.size(), 7u);
  EXPECT_EQ(tail[0], total);
  // Starting past the end is no error: the count comes back alone, which differs from the single 0
  // given for an unknown part or quantity.
  EXPECT_EQ(circuit_part_series(lab, kResistor, kTime, kVoltage, static_cast<int>(total) + 10),
            std::vector<double>{total});

  const std::vector<double> nothing{0};
  EXPECT_EQ(circuit_part_series(lab, 5, kTime, kVoltage, 0), nothing);
  EXPECT_EQ(circuit_part_series(lab, -1, kTime, kVoltage, 0), nothing);
  EXPECT_EQ(circuit_part_series(lab, kResistor, 55, kVoltage, 0), nothing);
  EXPECT_EQ(circuit_part_series(lab, kResistor, kTime, -1, 0), nothing);
}

TEST(LabObjectsCircuit, OpeningTheSwitchKeepsTheCapacitorCharged) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, rc_scene()), kApplied);
  run_seconds(lab, 1);
  // The simulator's own charge: the long trace lags it by up to 2 ms.
  const double before = lab.objects.circuit.simulator()->capacitor_voltage(kCapacitor);
  // After 1 s, half a time constant, this is about 3.93 V.
  EXPECT_NEAR(before, 10 * (1 - std::exp(-0.5)), 0.02);
  EXPECT_TRUE(toggle_circuit_switch(lab, kSwitch));
  EXPECT_FALSE(lab.scene.circuit[kSwitch].kind.closed);
  // One call is enough for the trace to catch up with the moment the switch opened. With the loop
  // broken no current flows, so the voltage must hold here and a second later.
  run_seconds(lab, 1.0 / 60);
  EXPECT_NEAR(capacitor_volts(lab), before, 1e-3);
  run_seconds(lab, 1);
  EXPECT_NEAR(capacitor_volts(lab), before, 1e-3);
  // Closed again, charging resumes from the kept voltage.
  EXPECT_TRUE(toggle_circuit_switch(lab, kSwitch));
  run_seconds(lab, 1.0 / 60);
  const double rise = lab.objects.circuit.simulator()->capacitor_voltage(kCapacitor) - before;
  // From 3.93 V the rate is (10 − 3.93)/2 ≈ 3.03 V/s, so one call of 1/60 s adds about 0.05 V.
  // Starting again from zero would give a large negative rise instead.
  EXPECT_NEAR(rise, (10 - before) / 2 / 60, 0.005);  // dV/dt = (E − V)/RC
}

TEST(LabObjectsCircuit, OnlySwitchesToggle) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, rc_scene()), kApplied);
  // Covers an index below the list, parts that are not switches, and the index just past the end.
  // None may disturb the real switch.
  for (int index : {-1, 0, kResistor, 5}) EXPECT_FALSE(toggle_circuit_switch(lab, index)) << index;
  EXPECT_TRUE(lab.scene.circuit[kSwitch].kind.closed);
}

TEST(LabObjectsCircuit, ResetStartsTheRecordingAgain) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, rc_scene()), kApplied);
  run_seconds(lab, 1);
  ASSERT_GT(circuit_part_series(lab, kCapacitor, kTime, kVoltage, 0)[0], 100);
  ASSERT_EQ(reset_scene(lab), kApplied);
  // At most the sample of time 0 may be left. The run that follows must charge from zero again,
  // ending at 3.93 V rather than carrying on from the earlier charge.
  EXPECT_LE(circuit_part_series(lab, kCapacitor, kTime, kVoltage, 0)[0], 1);
  run_seconds(lab, 1);
  EXPECT_NEAR(capacitor_volts(lab), 10 * (1 - std::exp(-0.5)), 0.02);
}

TEST(LabObjectsCircuit, ReadingsOfAPart) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, rc_scene()), kApplied);
  run_seconds(lab, 1);
  const Json r = Json::parse(domain_readings_json(lab, 0, kCapacitor));
  const double v = capacitor_volts(lab);
  bool energy = false;
  for (const Json& row : r["rows"]) {
    ASSERT_TRUE(row.contains("digits") && row.contains("unit"));
    if (row["name"] == "Energy Stored") {
      energy = true;
      // ½CV² = 0.5 · 0.002 · 3.93² ≈ 0.0155 J. The tolerance leaves room for the small lag between
      // trace and reading.
      EXPECT_NEAR(row["value"].get<double>(), 0.5 * 0.002 * v * v, 1e-4);
    }
  }
  EXPECT_TRUE(energy);
  ASSERT_TRUE(r.contains("scope"));
  EXPECT_EQ(r["scope"][0].size(), 3u);
  // An index without a part gives an empty list of rows, so a reader needs no separate error case.
  EXPECT_EQ(Json::parse(domain_readings_json(lab, 0, 5)), Json::parse(R"({"rows":[]})"));
}

TEST(LabObjectsCircuit, FrameMemberFollowsTheSolution) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, rc_scene()), kApplied);
  run_seconds(lab, 0.5);
  JsonObject frame;
  add_domain_frame_members(lab, frame);
  const Json f = Json::parse(frame.str());
  // One voltage per part, in the order of the scene's list, wires included.
  ASSERT_EQ(f["circuit"]["voltage"].size(), 5u);
  EXPECT_NEAR(f["circuit"]["voltage"][kCapacitor].get<double>(), capacitor_volts(lab), 0.01);
  EXPECT_EQ(f["circuit"]["shortCircuit"], false);
  // Gases appear as an empty array when there are none, whereas optics, and the circuit in the
  // empty scene below, are left out altogether.
  EXPECT_EQ(f["gases"], Json::array());
  EXPECT_FALSE(f.contains("optics"));

  Lab empty;
  ASSERT_EQ(apply_scene(empty, test::empty_scene()), kApplied);
  JsonObject none;
  add_domain_frame_members(empty, none);
  EXPECT_FALSE(Json::parse(none.str()).contains("circuit"));
}

TEST(LabObjectsCircuit, DescriptionListsTheParts) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, rc_scene()), kApplied);
  const Json d = Json::parse(std::string(lab.result.begin(), lab.result.end()));
  ASSERT_EQ(d["lab"]["circuit"].size(), 5u);
  // A part's kind is written as an object whose single key names it and whose value holds its
  // settings.
  EXPECT_EQ(d["lab"]["circuit"][kResistor]["kind"], Json::parse(R"({"resistor":{"resistance":1000}})"));
  EXPECT_EQ(d["lab"]["circuit"][kResistor]["id"], "P2");
}

}  // namespace
}  // namespace lab
