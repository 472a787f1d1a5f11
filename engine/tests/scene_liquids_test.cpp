// Liquids in the scene document: both directions walk one member list, the
// old untyped form is refused with its path, and values past the runtime's
// caps are refused before a world is built from them.
#include <gtest/gtest.h>

#include <string>

#include "core/json/writer.h"
#include "core/scene/document.h"
#include "core/support/limits.h"
#include "liquid_test_scenes.h"

namespace lab {
namespace {

using M = LiquidModel::Material;

// The scene's document with `patch` merged into its first liquid.
std::string with_liquid(const LiquidModel& l, const std::string& patch = "") {
  SceneModel s = test::empty_scene();
  s.liquids.push_back(l);
  Json doc = *parse_json(encode_scene(s));
  if (!patch.empty()) doc["liquids"][0].merge_patch(*parse_json(patch));
  return write_json(doc);
}

TEST(SceneLiquids, EveryMemberReadsBackAsWritten) {
  LiquidModel tap = test::liquid_tap(M::honey, 1.25f, -2, 0.3f, 1.5f, 0.05f, "T1");
  tap.name = "Βρύση";
  tap.isOn = false;
  tap.maxVolume = 0.125f;
  const std::string text = with_liquid(tap);
  EXPECT_NE(text.find(R"("liquids":[{"angle":0.3,"center":{"x":1.25,"y":-2},"form":"tap","height":0.1,"id":"T1",)"
                      R"("isOn":false,"material":"honey","maxVolume":0.125,"name":"Βρύση","speed":1.5,"width":0.05}])"),
            std::string::npos)
      << text;
  auto back = decode_scene_document(text);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(encode_scene(*back), text);
  // Without a volume the member is left out.
  tap.maxVolume.reset();
  EXPECT_EQ(with_liquid(tap).find("maxVolume"), std::string::npos);
}

TEST(SceneLiquids, RefusedWithThePathOfTheFirstBadMember) {
  const LiquidModel block = test::liquid_block(M::water, 0, 0.5f, 1, 0.5f);
  const LiquidModel tap = test::liquid_tap(M::water, 0, 1, 0, 1, 0.1f);
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // empty: decodes
  } cases[] = {
      {"the old untyped form", with_liquid(block, R"({"material":null,"kind":"water","points":[[0,0],[1,0]]})"),
       "liquids[0].material: missing required member"},
      {"a missing member", with_liquid(block, R"({"isOn":null})"), "liquids[0].isOn: missing required member"},
      {"an unknown material", with_liquid(block, R"({"material":"oil"})"), "liquids[0].material"},
      {"a huge block", with_liquid(block, R"({"width":1e6})"), "liquids[0].width: must be at most 100 m"},
      {"a tall block", with_liquid(block, R"({"height":101})"), "liquids[0].height: must be at most 100 m"},
      {"a block far out", with_liquid(block, R"({"center":{"x":0,"y":-3e5}})"), "liquids[0].center"},
      {"a tap at 1e30 m/s", with_liquid(tap, R"({"speed":1e30})"), "liquids[0].speed: must be at most 20 m/s"},
      {"a tap past the float range", with_liquid(tap, R"({"speed":1e39})"), "liquids[0].speed"},
      {"a wide tap", with_liquid(tap, R"({"width":6})"), "liquids[0].width: must be at most 5 m"},
      {"a tap of endless volume", with_liquid(tap, R"({"maxVolume":1e30})"), "liquids[0].maxVolume"},
      // Clamped when the world is built instead: a slow or negative tap pours at 0.1 m/s.
      {"a tap pouring backwards", with_liquid(tap, R"({"speed":-5})"), ""},
      // A tap ignores its height, a block its speed.
      {"a block's speed", with_liquid(block, R"({"speed":1e30})"), ""},
      {"a block with no room", with_liquid(block, R"({"width":-1})"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto scene = decode_scene_document(c.text);
    if (!*c.error) {
      EXPECT_TRUE(scene.ok()) << scene.error();
    } else {
      ASSERT_FALSE(scene.ok());
      EXPECT_NE(scene.error().find(c.error), std::string::npos) << scene.error();
    }
  }
}

TEST(SceneLiquids, AtMostTheCappedNumberOfLiquids) {
  SceneModel s = test::empty_scene();
  s.liquids.assign(limits::kMaxLiquids + 1, test::liquid_block(M::sand, 0, 0, 0.1f, 0.1f));
  auto scene = decode_scene_document(encode_scene(s));
  ASSERT_FALSE(scene.ok());
  EXPECT_NE(scene.error().find("liquids: more than 256 liquids"), std::string::npos) << scene.error();
}

}  // namespace
}  // namespace lab
