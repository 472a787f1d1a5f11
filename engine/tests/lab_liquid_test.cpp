// The liquid in the running lab: what lab_liquid hands the page, live and
// in review, the frames kept every fourth recording, switching taps, the
// description's liquid members, and runs off screen.
#include <gtest/gtest.h>

#include <string>

#include "lab/apply_scene.h"
#include "lab/lab_clock.h"
#include "lab/liquid_run.h"
#include "lab/offscreen_run.h"
#include "lab/readouts/shown_state.h"
#include "liquid_test_scenes.h"

namespace lab {
namespace {

using M = LiquidModel::Material;

// A coarse tank with a block of water (index 0) and an open tap (index 1).
SceneModel tank_with_tap() {
  // Later counts rest on these sizes: at the coarse spacing of 0.05 m the 1 m by 0.2 m block holds
  // 20 · 4 = 80 particles. The tap points straight down (−π/2) into the tank.
  SceneModel s = test::liquid_scene(LiquidResolution::coarse);
  test::add_tank(s, 1, 1);
  s.liquids.push_back(test::liquid_block(M::water, 0, 0.1f, 1, 0.2f));
  s.liquids.push_back(test::liquid_tap(M::honey, 0, 0.8f, -1.5707964f, 1, 0.1f));
  return s;
}

// `positions` holds x and y in turn, two numbers per particle; `kinds` holds one.
struct LiquidBuffer {
  int n = 0;
  double spacing = 0;
  std::vector<double> taps, positions, kinds;
};

// Splits the flat buffer: count, spacing, number of tap entries m, then m tap states, 2n
// coordinates and n kinds. For 80 particles and two liquids that is 3 + 2 + 240 = 245 numbers. An
// empty buffer leaves the count at 0.
LiquidBuffer read(const Lab& lab) {
  const std::vector<double> v = liquid_numbers(lab);
  LiquidBuffer b;
  if (v.empty()) return b;
  b.n = int(v[0]);
  b.spacing = v[1];
  const std::size_t m = std::size_t(v[2]), n = std::size_t(b.n);
  EXPECT_EQ(v.size(), 3 + m + 3 * n);
  b.taps.assign(v.begin() + 3, v.begin() + 3 + std::ptrdiff_t(m));
  b.positions.assign(v.begin() + 3 + std::ptrdiff_t(m), v.begin() + 3 + std::ptrdiff_t(m + 2 * n));
  b.kinds.assign(v.begin() + 3 + std::ptrdiff_t(m + 2 * n), v.end());
  return b;
}

TEST(LabLiquid, TheBufferHoldsCountSpacingTapsPositionsAndKinds) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, tank_with_tap()), kApplied);
  LiquidBuffer b = read(lab);
  ASSERT_EQ(b.n, 80);  // 4 rows of 20
  EXPECT_EQ(b.spacing, 0.05);
  // Tap states are indexed like the scene's liquids, so the block has an entry too, which reads 0.
  EXPECT_EQ(b.taps, (std::vector<double>{0, 1}));
  const liquid::ParticleLiquid& L = lab.liquid.coupling->liquid;
  for (std::size_t i = 0; i < 80; ++i) {
    // The buffer carries coordinates rounded to 32 bits, so exact equality needs the same rounding
    // here.
    EXPECT_EQ(b.positions[2 * i], double(float(L.x[i])));
    EXPECT_EQ(b.positions[2 * i + 1], double(float(L.y[i])));
    EXPECT_EQ(b.kinds[i], 0);
  }
  for (int k = 0; k < 60; ++k) step(lab, 2);
  b = read(lab);
  EXPECT_GT(b.n, 80) << "the tap poured";
  int honey = 0, fast = 0;
  // The low six bits give the material, 1 being honey; values from 128 up are counted as fast.
  for (double k : b.kinds) honey += (int(k) & 63) == 1, fast += int(k) >= 128;
  EXPECT_EQ(honey, b.n - 80);
  EXPECT_GT(fast, 0) << "honey falling from the tap";
}

TEST(LabLiquid, NoBufferWithoutALiquid) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, test::empty_scene()), kApplied);
  EXPECT_TRUE(liquid_numbers(lab).empty());
  SceneModel scaled = tank_with_tap();
  // With this unit scale the scene keeps its liquids but none is simulated, so the buffer is empty
  // although the tap can still be switched.
  scaled.worldSettings.unitScale = UnitScale{1, 1, 2};
  ASSERT_EQ(apply_scene(lab, scaled), kApplied);
  step(lab, 4);
  EXPECT_TRUE(liquid_numbers(lab).empty());
  EXPECT_TRUE(switch_liquid_tap(lab, 1, false)) << "still a tap of the scene";
}

TEST(LabLiquid, TapsSwitchFromTheNextStepAndBlocksRefuse) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, tank_with_tap()), kApplied);
  EXPECT_FALSE(switch_liquid_tap(lab, 0, false)) << "a block";
  EXPECT_FALSE(switch_liquid_tap(lab, 2, false));
  EXPECT_FALSE(switch_liquid_tap(lab, -1, false));
  for (int k = 0; k < 10; ++k) step(lab, 2);
  EXPECT_TRUE(switch_liquid_tap(lab, 1, false));
  // Switching is a request: the buffer goes on showing the old state until a step takes it up.
  EXPECT_EQ(read(lab).taps[1], 1) << "until the next step";
  step(lab, 1);
  const LiquidBuffer closed = read(lab);
  EXPECT_EQ(closed.taps[1], 0);
  for (int k = 0; k < 10; ++k) step(lab, 2);
  EXPECT_EQ(read(lab).n, closed.n) << "a closed tap pours nothing";
  EXPECT_TRUE(switch_liquid_tap(lab, 1, true));
  for (int k = 0; k < 10; ++k) step(lab, 2);
  EXPECT_GT(read(lab).n, closed.n);
  // The switch lives in the running lab; the scene's own `isOn` keeps the value it was written
  // with.
  EXPECT_TRUE(lab.scene.liquids[1].isOn) << "the document is not changed";
}

TEST(LabLiquid, AFullStoreClosesItsTapsAndTheBufferSaysSo) {
  SceneModel s = tank_with_tap();
  // At 0.05 m spacing a 50 m square would ask for 1000 · 1000 particles. Its top edge is at y =
  // −5.
  s.liquids[0] = test::liquid_block(M::water, 0, -30, 50, 50);  // fills the store, below the tank
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  for (int k = 0; k < 10; ++k) step(lab, 2);
  EXPECT_EQ(read(lab).taps[1], liquid::kTapClosedFull);
}

TEST(LabLiquid, EveryFourthRecordingIsKeptForReview) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, tank_with_tap()), kApplied);
  for (int k = 0; k < 40; ++k) step(lab, 1);
  const auto& kept = lab.liquid.history.entries();
  // Time 0 is recorded as well, so 40 ticks give 41 recordings, of which 11 have a number
  // divisible by four.
  ASSERT_EQ(kept.size(), 11u);  // recordings 0, 4, …, 40
  for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_NEAR(kept[k].time, 4.0 * double(k) / 120, 1e-12);
  const int live = read(lab).n;
  // Tick 10 has no frame of its own, so review shows the last one kept before it: tick 8, entry 2.
  review(lab, 10.0 / 120);
  const LiquidBuffer reviewed = read(lab);
  EXPECT_EQ(reviewed.positions.size(), kept[2].frame.positions.size());  // the frame at 8/120 s
  EXPECT_LT(reviewed.n, live);
  // A negative time returns to the live state.
  review(lab, -1);
  EXPECT_EQ(read(lab).n, live);
  // Applying a scene starts the history again.
  ASSERT_EQ(reset_scene(lab), kApplied);
  ASSERT_EQ(lab.liquid.history.entries().size(), 1u);
  EXPECT_EQ(read(lab).n, 80);
}

TEST(LabLiquid, TheDescriptionCarriesTheLiquidsAndHowToDrawThem) {
  Lab lab;
  SceneModel s = tank_with_tap();
  // Without a resolution in the scene the description must name the default, "normal", with its
  // 0.035 m spacing.
  s.liquidResolution.reset();
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  const Json d = *parse_json(std::string(lab.result.begin(), lab.result.end()));
  const Json& l = d["lab"];
  ASSERT_EQ(l["liquids"].size(), 2u);
  EXPECT_EQ(l["liquids"][1]["form"], "tap");
  EXPECT_EQ(l["liquidSpacing"], 0.035);
  EXPECT_EQ(l["liquidResolution"], "normal");
  EXPECT_EQ(l["wetSandColor"], "#8f6d3c");
  ASSERT_EQ(l["liquidMaterials"].size(), 4u);
  EXPECT_EQ(l["liquidMaterials"][1],
            Json::parse(R"({"color":"#d8961c","density":1.4,"name":"honey","spray":"#f3c766","title":"Honey"})"));
  EXPECT_EQ(l["liquidMaterials"][3]["name"], "sand");
  ASSERT_EQ(apply_scene(lab, test::empty_scene()), kApplied);
  const Json none = *parse_json(std::string(lab.result.begin(), lab.result.end()));
  EXPECT_FALSE(none["lab"].contains("liquids"));
}

// Runs off screen build the same liquid: the wood floats there too.
TEST(LabLiquid, RunsOffScreenFloatBodies) {
  SceneModel s = test::liquid_scene(LiquidResolution::coarse);
  test::add_tank(s, 1, 1);
  s.bodies.push_back(test::body("Wood", test::box(0.3f, 0.2f), 0, 0.8f));
  s.bodies.back().material.density = 0.5f;
  s.liquids.push_back(test::liquid_block(M::water, 0, 0.2f, 1, 0.4f));
  auto run = run_offscreen(s, 180, false);
  ASSERT_TRUE(run.ok()) << run.error();
  // The wood was added after the tank's bodies and has index 3. On the bare floor its centre rests
  // at 0.1, half its height, as the dry run below confirms; above 0.3 something must be holding it
  // up.
  EXPECT_GT(run->recording.bodyTraces[3].back().position.y, 0.3);
  s.liquids.clear();
  auto dry = run_offscreen(s, 180, false);
  ASSERT_TRUE(dry.ok());
  EXPECT_NEAR(dry->recording.bodyTraces[3].back().position.y, 0.1, 0.01);
}

}  // namespace
}  // namespace lab
