// The optics bench inside the running lab: light traced against the bodies
// where the latest snapshot has them, in the frame and in lab_trace_optics;
// the description traces them where they start.
#include <gtest/gtest.h>

#include "lab/apply_scene.h"
#include "lab/domain_frame.h"
#include "tests/world_test_scenes.h"
#include "lab/lab_clock.h"
#include "lab/readouts/shown_state.h"
#include "domains/optics/light_json.h"
#include "domains/optics/photocell.h"

namespace lab {
namespace {

OpticalElement laser() {
  OpticalElement e;
  e.id = "L";
  e.name = "Laser";
  e.kind = OpticsKind::ray;
  e.center = {-3, 0};
  e.wavelength = 650;
  return e;
}

// A laser along +x at a 1 m opaque box that drifts away at 1 m/s.
SceneModel bench(std::optional<LightKind> light = LightKind::opaque) {
  SceneModel s = test::empty_scene({0, 0});
  BodyModel box = test::body("B", test::box(1, 1), 2, 0);
  box.light = light;
  box.velocity = {1, 0};
  s.bodies.push_back(box);
  s.optics.push_back(laser());
  return s;
}

double end_x(const Json& light) { return light["segments"][0][2].get<double>(); }

Json frame_of(const Lab& lab) {
  JsonObject frame;
  add_domain_frame_members(lab, frame);
  return Json::parse(frame.str());
}

TEST(LabObjectsOptics, LightFollowsTheMovingBody) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, bench()), kApplied);
  EXPECT_NEAR(end_x(frame_of(lab)["optics"]), 1.5, 1e-6);
  for (int i = 0; i < 60; ++i) step(lab, 2);
  const double face = lab.snapshot->bodies[0].position.x - 0.5;
  EXPECT_NEAR(face, 2.5, 0.01);
  EXPECT_NEAR(end_x(frame_of(lab)["optics"]), face, 1e-5);
  const Json traced = Json::parse(trace_optics_text(lab.scene, "[" + encode_value(laser()) + "]", live_light_bodies(lab)));
  EXPECT_NEAR(end_x(traced), face, 1e-5);

  // The description keeps the start poses.
  ASSERT_EQ(reset_scene(lab), kApplied);
  const Json d = Json::parse(std::string(lab.result.begin(), lab.result.end()));
  EXPECT_EQ(d["lab"]["optics"]["moving"], true);
  EXPECT_EQ(d["lab"]["optics"]["elements"].size(), 1u);
  EXPECT_NEAR(end_x(d["lab"]["optics"]), 1.5, 1e-6);
}

// Snapshots and the description are in scene units: with centimetre units the
// box starts at x = 200 and its face at 150, and the frame traces it there too.
TEST(LabObjectsOptics, ScaledScenesTraceInSceneUnitsEverywhere) {
  // In centimetres, with the laser 1 m before the box: 250 units from its
  // face, within the 400 units a ray goes before it escapes.
  SceneModel s = bench();
  s.worldSettings.unitScale = UnitScale{0.01, 1, 1};
  s.optics[0].center = {-1, 0};
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  const Json d = Json::parse(std::string(lab.result.begin(), lab.result.end()));
  EXPECT_NEAR(end_x(d["lab"]["optics"]), 150, 1e-4);
  EXPECT_NEAR(end_x(frame_of(lab)["optics"]), 150, 1e-4);
  for (int i = 0; i < 60; ++i) step(lab, 2);
  const double face = lab.snapshot->bodies[0].position.x - 50;
  EXPECT_GT(face, 151);
  EXPECT_NEAR(end_x(frame_of(lab)["optics"]), face, 1e-3);
  // lab_trace_optics takes its elements in SI, like the document.
  const std::string elements = "[" + encode_value(s.optics[0]) + "]";
  const Json traced = Json::parse(trace_optics_text(optics_scene(lab), elements, live_light_bodies(lab), lab.adapter->scale));
  EXPECT_NEAR(end_x(traced), face, 1e-3);
  EXPECT_NEAR(traced["segments"][0][0].get<double>(), -100, 1e-4);
}

TEST(LabObjectsOptics, StillLightIsNotInTheFrame) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, bench(std::nullopt)), kApplied);
  EXPECT_FALSE(frame_of(lab).contains("optics"));
  const Json d = Json::parse(std::string(lab.result.begin(), lab.result.end()));
  EXPECT_EQ(d["lab"]["optics"]["moving"], false);
  EXPECT_EQ(d["lab"]["optics"]["segments"][0][6], 1);  // escapes
}

// Caesium (φ = 2.14 eV) under 400 nm light (3.10 eV) emits; the anode at
// +2 V collects every electron, so the current is the saturation current.
TEST(LabObjectsOptics, PhotocellsInTheFramesWaves) {
  SceneModel s = test::empty_scene();
  s.waves.push_back(new_wave_object(StandardWaveKind::string, "W1", {0, 0}));
  WaveObject cellObject = new_wave_object(StandardWaveKind::photocell, "W2", {1, 4});
  const Photocell cell{Metal::caesium, 400, 0.6, 2};
  cellObject.kind = cell;
  s.waves.push_back(cellObject);
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  for (int i = 0; i < 60; ++i) step(lab, 2);
  const Json waves = frame_of(lab)["waves"];
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_FALSE(waves[0].contains("current"));
  EXPECT_EQ(waves[1]["origin"], Json::parse("[1,4]"));
  EXPECT_GT(waves[1]["current"].get<double>(), 0);
  EXPECT_NEAR(waves[1]["current"].get<double>(), photocell_quantities(cell).saturation, 1e-15);
  const std::size_t flying = photo_electrons(cell, 1).size();
  ASSERT_GT(flying, 0u);
  EXPECT_EQ(waves[1]["electrons"].size(), 3 * flying);

  // In review the electrons are those in flight at the review time.
  review(lab, 0.25);
  EXPECT_EQ(frame_of(lab)["waves"][1]["electrons"].size(), 3 * photo_electrons(cell, 0.25).size());

  Lab without;
  ASSERT_EQ(apply_scene(without, test::empty_scene()), kApplied);
  EXPECT_FALSE(frame_of(without).contains("waves"));
}

}  // namespace
}  // namespace lab
