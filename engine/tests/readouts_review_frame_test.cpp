// The domain members of the frame in review: the circuit, the gases and the
// light as the recording has them at the review time, live again after it.
#include <gtest/gtest.h>

#include <cmath>

#include "lab/apply_scene.h"
#include "lab/domain_frame.h"
#include "lab/lab_objects.h"
#include "lab/readouts/shown_state.h"
#include "tests/world_test_scenes.h"
#include "lab/lab_clock.h"
#include "domains/circuit/tests/circuits.h"

namespace lab {
namespace {

Json frame_of(const Lab& lab) {
  JsonObject frame;
  add_domain_frame_members(lab, frame);
  return Json::parse(frame.str());
}

// Two ticks per call, as the page steps at 1x.
void run_seconds(Lab& lab, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) step(lab, 2);
}

double at(const Json& values, int index) { return values[static_cast<std::size_t>(index)].get<double>(); }

TEST(ReviewFrame, CircuitShowsTheRecordedChargeAndWarnings) {
  // 10 V charging 2 mF through 1 kΩ (RC = 2 s); a second, open switch
  // straight across the battery shorts it once closed.
  constexpr int kShortingSwitch = 5, kCapacitor = 3;
  SceneModel s = test::empty_scene();
  s.circuit = test::circuit({
      test::battery(10, 0.01, {0, 0}, {0, 1}),
      test::switch_part(true, {0, 1}, {1, 1}),
      test::resistor(1000, {1, 1}, {2, 1}),
      test::capacitor(0.002, 0, {2, 1}, {2, 0}),
      test::wire({2, 0}, {0, 0}),
      test::switch_part(false, {0, 1}, {0, 0}),
  });
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  run_seconds(lab, 1);
  ASSERT_TRUE(toggle_circuit_switch(lab, kShortingSwitch));
  run_seconds(lab, 0.5);
  const Json live = frame_of(lab)["circuit"];
  ASSERT_EQ(live["shortCircuit"], true);

  review(lab, 0.5);
  const Json past = frame_of(lab)["circuit"];
  // The long trace keeps a sample at least every 2 ms: dV/dt ≈ 3.9 V/s here.
  EXPECT_NEAR(at(past["voltage"], kCapacitor), 10 * (1 - std::exp(-0.25)), 0.01);
  EXPECT_NEAR(at(past["power"], 2), at(past["voltage"], 2) * at(past["current"], 2), 1e-9);
  EXPECT_EQ(past["shortCircuit"], false);
  review(lab, 1.25);
  EXPECT_EQ(frame_of(lab)["circuit"]["shortCircuit"], true);

  review(lab, -1);
  EXPECT_EQ(frame_of(lab)["circuit"], live);
}

TEST(ReviewFrame, GasShowsTheRecordedLidAndValues) {
  // A held lid set lower than it starts comes down at 0.02 nm/ps, that is
  // 0.4 nm per world second at 20 ps per second.
  SceneModel s = test::empty_scene();
  GasContainer gas = new_gas_container("G", {1, 2});
  gas.height = 6;
  s.gases.push_back(gas);
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  run_seconds(lab, 2);
  const Json live = frame_of(lab)["gases"][0];
  EXPECT_NEAR(live["lid"].get<double>(), 11.2, 0.01);

  review(lab, 0.5);
  const Json past = frame_of(lab)["gases"][0];
  EXPECT_NEAR(past["lid"].get<double>(), 11.8, 0.01);
  EXPECT_NEAR(past["volume"].get<double>(), 10 * past["lid"].get<double>(), 1e-9);
  EXPECT_LT(past["temperature"].get<double>(), live["temperature"].get<double>());  // not yet compressed
  EXPECT_EQ(past["x"], live["x"]);  // molecules are not recorded

  review(lab, 0);
  EXPECT_NEAR(frame_of(lab)["gases"][0]["lid"].get<double>(), 12, 1e-9);
}

TEST(ReviewFrame, LightFallsOnTheRecordedPoses) {
  // A laser along +x at a 1 m opaque box drifting away at 1 m/s from x = 2.
  SceneModel s = test::empty_scene({0, 0});
  BodyModel box = test::body("B", test::box(1, 1), 2, 0);
  box.light = LightKind::opaque;
  box.velocity = {1, 0};
  s.bodies.push_back(box);
  OpticalElement laser;
  laser.id = "L";
  laser.name = "Laser";
  laser.kind = OpticsKind::ray;
  laser.center = {-3, 0};
  laser.wavelength = 650;
  s.optics.push_back(laser);
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  run_seconds(lab, 2);
  const auto end_x = [](const Json& frame) { return frame["optics"]["segments"][0][2].get<double>(); };
  EXPECT_NEAR(end_x(frame_of(lab)), 3.5, 0.01);
  review(lab, 1);
  EXPECT_NEAR(end_x(frame_of(lab)), shown_snapshot(lab)->bodies[0].position.x - 0.5, 1e-5);
  EXPECT_NEAR(end_x(frame_of(lab)), 2.5, 0.01);
}

}  // namespace
}  // namespace lab
