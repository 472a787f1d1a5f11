// Wave objects in the scene document: the new objects of each kind, both
// directions of the codec, and the values refused because no simulation
// could run them.
#include <gtest/gtest.h>

#include "core/scene/document.h"

namespace lab {
namespace {

// Puts raw JSON in place of the waves of a fresh, valid scene and decodes the whole scene, so an
// error can come only from the waves under test. The name "scene" becomes the root of the paths in
// error messages.
Result<SceneModel> with_waves(const Json& waves) {
  Json scene = *parse_json(encode_scene(new_scene()));
  scene["waves"] = waves;
  return decode_scene(scene, "scene");
}

// Parsing the encoded text again makes the comparisons independent of member order and spacing.
Json wave_json(const WaveObject& w) { return *parse_json(encode_value(w)); }

// Checks the encoded form of each new object against literal JSON, then sends the default objects
// and three with optional members set through one scene and compares them again.
TEST(WaveObjectDocument, NewObjectsCarryTheirDefaultsAndReadBackUnchanged) {
  struct Case {
    StandardWaveKind kind;
    const char* title;
    const char* payload;
  };
  // The payloads hold just the members a new object writes. Optional ones such as probe and
  // marksNodes do not appear, so a default that starts writing one fails the comparison.
  const Case cases[] = {
      {StandardWaveKind::string, "String",
       R"({"string":{"_0":{"amplitude":0.4,"damping":0,"frequency":1,"left":"One Pulse","length":6,"right":"Fixed","rightPulse":0,"speed":2}}})"},
      {StandardWaveKind::tank, "Ripple Tank",
       R"({"tank":{"_0":{"amplitude":1,"barrier":"No Wall","barrierX":2.5,"frequency":1.5,"height":5,"slitSeparation":1,"slitWidth":0.3,"sourceSeparation":1.2,"sources":2,"speed":1,"width":8}}})"},
      {StandardWaveKind::doppler, "Doppler Effect",
       R"({"doppler":{"_0":{"frequency":2,"length":12,"listenerOffset":1.5,"sourceSpeed":1.2,"waveSpeed":3}}})"},
      {StandardWaveKind::photocell, "Photoelectric Effect",
       R"({"photocell":{"_0":{"intensity":0.6,"metal":"Sodium","voltage":1,"wavelength":400}}})"},
  };
  Json all = Json::array();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // 1.5 and -2 are exact in float, so the centre compares equal to the parsed decimal text. A
    // value such as 0.1f could differ once widened to double.
    const WaveObject w = new_wave_object(c.kind, "W", {1.5f, -2});
    const Json j = wave_json(w);
    EXPECT_EQ(j["name"], c.title);
    EXPECT_EQ(j["center"], Json::parse(R"({"x":1.5,"y":-2})"));
    EXPECT_EQ(j["angle"], 0);
    EXPECT_EQ(j["kind"], Json::parse(c.payload));
    all.push_back(j);
  }
  // The optional members, set, are written and read back.
  WaveObject s = new_wave_object(StandardWaveKind::string, "S", {});
  // std::get throws if new_wave_object made another alternative than the kind asked for, which
  // fails the test.
  std::get<WaveString>(s.kind).probe = 2.5;
  std::get<WaveString>(s.kind).marksNodes = false;
  WaveObject t = new_wave_object(StandardWaveKind::tank, "T", {});
  std::get<RippleTank>(t.kind).probe = Vector2{0.25f, -1};
  std::get<RippleTank>(t.kind).marksInterference = true;
  WaveObject d = new_wave_object(StandardWaveKind::doppler, "D", {});
  std::get<DopplerSetup>(d.kind).listenersFromStart = std::vector<std::array<double, 2>>{{10.5, 1}, {2, -1.25}};
  // These follow the four default objects, so s, t and d sit at indices 4, 5 and 6 of the list.
  for (const WaveObject& w : {s, t, d}) all.push_back(wave_json(w));
  EXPECT_EQ(wave_json(s)["kind"]["string"]["_0"]["probe"], 2.5);
  EXPECT_EQ(wave_json(d)["kind"]["doppler"]["_0"]["listenersFromStart"], Json::parse("[[10.5,1],[2,-1.25]]"));

  auto scene = with_waves(all);
  // ASSERT stops the test here, because the lines below dereference scene. The size check after it
  // likewise guards the indexing in the loop.
  ASSERT_TRUE(scene.ok()) << scene.error();
  ASSERT_EQ(scene->waves.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(wave_json(scene->waves[i]), all[i]) << i;
  // Index 5 is t. Comparing the structs as well catches a field that the encoder leaves out, which
  // the JSON comparison alone would miss.
  EXPECT_EQ(std::get<RippleTank>(scene->waves[5].kind), std::get<RippleTank>(t.kind));
}

// What each refused value does to a run: a size of 0 has no grid, a
// negative damping feeds the wave without end, a grid or amplitude past its
// cap exhausts memory or the float range, a frequency past its cap floods
// the Doppler history.
TEST(WaveObjectDocument, UnusableValuesAreRefusedWithTheirPath) {
  // Each case starts from a valid object and spoils one member, so the expected message can have
  // only that cause.
  const Json string = wave_json(new_wave_object(StandardWaveKind::string, "S", {}));
  const Json tank = wave_json(new_wave_object(StandardWaveKind::tank, "T", {}));
  const Json doppler = wave_json(new_wave_object(StandardWaveKind::doppler, "D", {}));
  struct Case {
    const char* name;
    Json wave;
    const char* member;
    Json value;
    std::string error;
  };
  // The first case spells out the full path and the others give just its tail, since the text is
  // searched for within the message. The tall tank has the default width of 8, so its limit is 5 ×
  // 8 = 40 and 40.1 is just past it. An amplitude of -2e6 is refused as too large, which shows
  // that the cap applies to the magnitude.
  const Case cases[] = {
      {"zero length", string, "length", 0, "scene.waves[0].kind.string._0.length: must be greater than 0"},
      {"negative damping", string, "damping", -0.1, "kind.string._0.damping: must be at least 0"},
      {"huge amplitude", string, "amplitude", -2e6, "kind.string._0.amplitude: must be at most 1000000"},
      {"huge right pulse", string, "rightPulse", 1e7, "kind.string._0.rightPulse: must be at most 1000000"},
      {"high frequency", string, "frequency", 2e4, "kind.string._0.frequency: must be at most 10000 Hz"},
      {"unknown end", string, "right", "Loose", "kind.string._0.right: unknown value \"Loose\""},
      {"missing speed", string, "speed", nullptr, "kind.string._0.speed: missing required member"},
      {"zero width", tank, "width", 0, "kind.tank._0.width: must be greater than 0"},
      {"negative height", tank, "height", -5, "kind.tank._0.height: must be greater than 0"},
      {"tall tank", tank, "height", 40.1, "kind.tank._0.height: must be at most 5 times the width"},
      {"fractional sources", tank, "sources", 1.5, "kind.tank._0.sources"},
      {"tank amplitude", tank, "amplitude", 1e300, "kind.tank._0.amplitude: must be at most 1000000"},
      {"Doppler frequency", doppler, "frequency", 1e5, "kind.doppler._0.frequency: must be at most 10000 Hz"},
      {"listener of one number", doppler, "listenersFromStart", Json::parse("[[1,2],[3]]"),
       "kind.doppler._0.listenersFromStart[1]: expected an array of two numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json w = c.wave;
    // An object's kind has a single key, so begin() reaches the payload whether it is a string, a
    // tank or a Doppler setup. The reference makes the edits below land in w.
    Json& payload = w["kind"].begin().value()["_0"];
    // A null value in the table means that the member is removed, not set to null.
    if (c.value.is_null()) {
      payload.erase(c.member);
    } else {
      payload[c.member] = c.value;
    }
    auto scene = with_waves(Json::array({w}));
    ASSERT_FALSE(scene.ok());
    EXPECT_NE(scene.error().find(c.error), std::string::npos) << scene.error();
  }
  // A tank exactly 5 times as tall as wide has the most rows allowed.
  Json tall = tank;
  // The width is still the default 8, so 40 is the limit itself and must pass.
  tall["kind"]["tank"]["_0"]["height"] = 40;
  auto fine = with_waves(Json::array({tall}));
  ASSERT_TRUE(fine.ok()) << fine.error();
  EXPECT_EQ(tank_rows(std::get<RippleTank>(fine->waves[0].kind)), 1000);

  // With an unknown kind there is no payload type to decode, so the error stops at "kind" and
  // quotes the key.
  Json unknown = string;
  unknown["kind"] = Json::parse(R"({"membrane":{"_0":{}}})");
  EXPECT_NE(with_waves(Json::array({unknown})).error().find("scene.waves[0].kind: unknown value \"membrane\""),
            std::string::npos);
  // Here the payload sits directly under "string", without the "_0" wrapper that the format
  // requires.
  unknown["kind"] = Json::parse(R"({"string":{"length":6}})");
  EXPECT_NE(with_waves(Json::array({unknown})).error().find("kind.string._0: missing required member"),
            std::string::npos);
  // The centre belongs to the wave object itself, so its path has no kind in it.
  Json noCenter = string;
  noCenter.erase("center");
  EXPECT_NE(with_waves(Json::array({noCenter})).error().find("scene.waves[0].center: missing"), std::string::npos);
}

TEST(WaveObjectDocument, AScenesObjectsAndTanksAreCapped) {
  const Json string = wave_json(new_wave_object(StandardWaveKind::string, "S", {}));
  const Json tank = wave_json(new_wave_object(StandardWaveKind::tank, "T", {}));
  // All the copies carry the same id and the scene still decodes, so this also shows that decoding
  // does not refuse repeated ids.
  EXPECT_TRUE(with_waves(Json(std::vector<Json>(64, string))).ok());
  EXPECT_EQ(with_waves(Json(std::vector<Json>(65, string))).error(), "scene.waves: more than 64 wave objects");
  EXPECT_TRUE(with_waves(Json(std::vector<Json>(8, tank))).ok());
  // Nine objects are far below the cap of 64, so only the separate tank cap can refuse them.
  EXPECT_EQ(with_waves(Json(std::vector<Json>(9, tank))).error(), "scene.waves: more than 8 ripple tanks");
}

}  // namespace
}  // namespace lab
