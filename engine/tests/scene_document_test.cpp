/*
 * Checks how scene documents are decoded from JSON and encoded back, mostly by comparing or
 * searching the encoded text. The early tests cover golden files, member order, missing and legacy
 * members, number widths and the defaults of a new scene. They build their input by patching a
 * parsed scene through Json, or by reading the golden data. The refusal table at the end also
 * edits raw text, since some of its inputs are not valid JSON or hold numbers a parsed value could
 * not carry, and it matches each error by a substring.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/json/writer.h"
#include "core/scene/document.h"
#include "test_files.h"

namespace lab {
namespace {

// A bare scene with only the required members, for edge cases to patch.
Json minimal_scene() {
  auto parsed = parse_json(encode_scene(new_scene()));
  Json scene = *parsed;
  // A new scene has fadeTrajectory set, so it is erased here; otherwise the test that expects the
  // key to be absent from the written text would find it.
  for (const char* optional_view : {"fadeTrajectory"}) scene["viewSettings"].erase(optional_view);
  return scene;
}

// A refused scene records a failure and gives an empty string, so the caller runs on. Checks that
// a key is absent pass on that empty string, and only the failure recorded here shows that nothing
// was decoded.
std::string encoded(const Json& scene) {
  auto decoded = decode_scene(scene);
  EXPECT_TRUE(decoded.ok()) << decoded.error();
  return decoded.ok() ? encode_scene(*decoded) : std::string();
}

TEST(SceneDocument, GoldenDocumentsRoundTripToTheirExpectedText) {
  for (const char* name : {"every_record", "legacy_minimal"}) {
    SCOPED_TRACE(name);
    // Each name stands for a pair of files: the .psim input and the .expected.json text it must
    // encode to. Newlines at the end of the expected file are dropped before the exact comparison.
    auto scene = decode_scene_document(test::read_data(std::string("golden/") + name + ".psim"));
    ASSERT_TRUE(scene.ok()) << scene.error();
    std::string written = encode_scene(*scene);
    std::string expected = test::read_data(std::string("golden/") + name + ".expected.json");
    while (!expected.empty() && expected.back() == '\n') expected.pop_back();
    EXPECT_EQ(written, expected);
    // Written text reads back to the same text.
    auto again = decode_scene_document(written);
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(encode_scene(*again), written);
  }
}

// The two inputs differ in form as well as order: one wraps the scene in an object beside "cards",
// the other is the bare scene. Only the top-level members are reversed; nested objects keep their
// order.
TEST(SceneDocument, MemberOrderDoesNotMatter) {
  std::string a = R"({"cards":[],"scene":)" + encode_scene(new_scene()) + "}";
  auto parsed = parse_json(encode_scene(new_scene()));
  // Rebuild the same object with members inserted in reverse order of the text.
  std::string reversed = "{";
  std::vector<std::string> members;
  for (auto it = parsed->begin(); it != parsed->end(); ++it) members.push_back(json_string(it.key()) + ":" + write_json(it.value()));
  for (auto it = members.rbegin(); it != members.rend(); ++it) reversed += (it == members.rbegin() ? "" : ",") + *it;
  reversed += "}";
  auto x = decode_scene_document(a);
  auto y = decode_scene_document(reversed);
  ASSERT_TRUE(x.ok() && y.ok());
  EXPECT_EQ(encode_scene(*x), encode_scene(*y));
}

TEST(SceneDocument, MissingOptionalArraysReadEmptyAndOnlyTwoAreWrittenBack) {
  std::string text = encoded(minimal_scene());
  EXPECT_NE(text.find(R"("annotations":[])"), std::string::npos);
  EXPECT_NE(text.find(R"("contactPairs":[])"), std::string::npos);
  for (const char* key : {"\"forces\"", "\"meters\"", "\"optics\"", "\"circuit\"", "\"exercise\"", "\"fadeTrajectory\""}) {
    EXPECT_EQ(text.find(key), std::string::npos) << key;
  }
}

TEST(SceneDocument, LegacyAndDefaultedMembers) {
  Json scene = minimal_scene();
  scene["schemaVersion"] = 0;
  scene.erase("contactPairs");
  // The older contactFrictions list must arrive in contactPairs and be written under that name
  // only. 0.25 is exact in binary, so it can be compared and searched for without a tolerance.
  scene["contactFrictions"] = Json::parse(R"([{"bodyA":"A","bodyB":"B","friction":0.25}])");
  scene["worldSettings"].erase("conserveEnergy");
  scene["worldSettings"].erase("gravitationalConstant");
  scene["worldSettings"].erase("universalGravitation");
  auto decoded = decode_scene(scene);
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  EXPECT_EQ(decoded->schemaVersion, 1);
  ASSERT_EQ(decoded->contactPairs.size(), 1u);
  EXPECT_EQ(decoded->contactPairs[0].friction, 0.25f);
  EXPECT_TRUE(decoded->worldSettings.conserveEnergy);
  EXPECT_EQ(decoded->worldSettings.gravitationalConstant, 6.674e-11);
  std::string text = encode_scene(*decoded);
  EXPECT_EQ(text.find("contactFrictions"), std::string::npos);
  EXPECT_NE(text.find(R"("contactPairs":[{"bodyA":"A","bodyB":"B","friction":0.25}])"), std::string::npos);
  EXPECT_NE(text.find(R"("gravitationalConstant":6.674e-11)"), std::string::npos);
}

TEST(SceneDocument, SchemaVersionIsWrittenAsOne) {
  for (int version : {-3, 0, 1, 7}) {
    Json scene = minimal_scene();
    scene["schemaVersion"] = version;
    // The comma in the searched text ends the number, so a version such as 10 would not match.
    EXPECT_NE(encoded(scene).find(R"("schemaVersion":1,)"), std::string::npos) << version;
  }
}

TEST(SceneDocument, NumbersReadBackInTheirDeclaredWidth) {
  Json scene = minimal_scene();
  // The same digits go into two members of different width. The coordinate is held as a float and
  // comes back as 4.9995317, the shortest text for that float, while playbackSpeed is a double and
  // keeps all its digits.
  scene["viewSettings"]["viewportCenter"] = Json::parse(R"({"x":4.999531926374984,"y":0})");
  scene["viewSettings"]["playbackSpeed"] = 4.999531926374984;
  std::string text = encoded(scene);
  EXPECT_NE(text.find(R"("viewportCenter":{"x":4.9995317,"y":0})"), std::string::npos);
  EXPECT_NE(text.find(R"("playbackSpeed":4.999531926374984)"), std::string::npos);
}

TEST(SceneDocument, BodyTypeIsAnIntegerAndEmptyVectorsStayEmpty) {
  std::string text = test::read_data("golden/every_record.psim");
  auto scene = decode_scene_document(text);
  ASSERT_TRUE(scene.ok()) << scene.error();
  EXPECT_EQ(scene->bodies[2].type, BodyType::kinematicBody);
  ASSERT_TRUE(scene->bodies[1].vectors.has_value());
  // value_or(false) accepts an absent flag as well as a false one; the search for an empty
  // "vectors" object below shows that absent flags are not written out as false.
  EXPECT_FALSE(scene->bodies[1].vectors->velocity.value_or(false));
  EXPECT_NE(encode_scene(*scene).find(R"("vectors":{})"), std::string::npos);
}

TEST(SceneDocument, NewSceneHasTheDocumentedDefaults) {
  SceneModel s = new_scene();
  EXPECT_EQ(s.metadata.title, "New Scene");
  EXPECT_EQ(s.metadata.version, "1.0");
  EXPECT_EQ(s.units, Units::metric);
  EXPECT_EQ(s.worldSettings.velocityIterations, 16);
  EXPECT_EQ(s.worldSettings.positionIterations, 8);
  EXPECT_EQ(s.worldSettings.gravity.y, -9.81f);
  EXPECT_EQ(s.viewSettings.fadeTrajectory, std::optional<bool>(true));
  EXPECT_FALSE(s.viewSettings.showStrobe.has_value());
  EXPECT_EQ(untitled_scene().metadata.title, "Untitled Scene");
}

struct Hostile {
  const char* what;
  std::string text;
  const char* message;  // the description must contain this
};

// The value is JSON text, so a string needs its own quotes, and an empty value erases the member.
// The patched body is at index 1 inside the "scene" wrapper, hence the scene.bodies[1] paths in
// the expected messages.
std::string with_body_member(const std::string& key, const std::string& value) {
  Json scene = *parse_json(test::read_data("golden/every_record.psim"));
  Json& body = scene["scene"]["bodies"][1];
  if (value.empty()) {
    body.erase(key);
  } else {
    body[key] = *parse_json(value);
  }
  return scene.dump();
}

// Replaces the first occurrence in the encoded text, so the pattern must match the writer's
// spacing and member order exactly. Working on text lets a case insert 1e400 or unclosed brackets.
std::string with_scene_text(const std::string& from, const std::string& to) {
  std::string text = encode_scene(new_scene());
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(SceneDocument, HostileDocumentsAreRefusedWithThePathOfTheKey) {
  // These brackets are never closed, yet the expected message is about nesting, so the depth limit
  // has to be reported before the end of the text is.
  std::string deep(100000, '[');
  // The number cases sit just past different limits: 1e400 is beyond a double, 1e39 fits a double
  // but not a float (about 3.4e38), and 4294967296 is 2^32, which would wrap to 0 in 32 bits.
  const Hostile cases[] = {
      {"empty", "", "empty"},
      {"not JSON", "{\"scene\":", "parse error"},
      {"overflowing double", with_scene_text("\"gridSize\":1", "\"gridSize\":1e400"), "viewSettings.gridSize"},
      {"float overflow", with_scene_text("\"gridSize\":1", "\"gridSize\":1e39"), "viewSettings.gridSize: out of range for a 32-bit number"},
      {"integer overflow", with_scene_text("\"velocityIterations\":16", "\"velocityIterations\":4294967296"), "worldSettings.velocityIterations: out of range"},
      {"fractional integer", with_scene_text("\"velocityIterations\":16", "\"velocityIterations\":16.5"), "expected an integer"},
      {"wrong type", with_body_member("material", R"({"density":"heavy","friction":0,"restitution":0})"), "scene.bodies[1].material.density: expected a number"},
      {"missing required", with_body_member("velocity", ""), "scene.bodies[1].velocity: missing required member"},
      {"unknown shape", with_body_member("shape", R"({"type":"ellipse"})"), "Unknown shape type: ellipse"},
      {"unknown enumeration", with_body_member("light", R"("laser")"), "scene.bodies[1].light: unknown value \"laser\""},
      {"two-key enumeration", with_body_member("impact", R"({"stick":{},"passThrough":{"resistance":1}})"), "Invalid number of keys found, expected one."},
      {"body type out of range", with_body_member("type", "3"), "scene.bodies[1].type"},
      {"bad date", with_scene_text("Z\",\"description\"", "\",\"description\""), "metadata.createdAt: expected an ISO 8601 date"},
      {"deep nesting", with_scene_text("\"bodies\":[]", "\"bodies\":" + deep), "nested more than"},
      {"huge polygon", with_body_member("shape", R"({"type":"polygon","vertices":[)" + [] {
         std::string v;
         // Repeats one vertex 2000 times, with a comma before each but the first, so that the
         // count alone is what the expected message refers to.
         for (int i = 0; i < 2000; ++i) v += std::string(i ? "," : "") + R"({"x":0,"y":0})";
         return v;
       }() + "]}"), "vertices: more than"},
      {"domain element not an object", with_scene_text("\"joints\":[]", "\"joints\":[],\"circuit\":[1]"), "circuit[0]: expected an object"},
      {"50 MB", std::string(50u * 1024u * 1024u, ' '), "larger than"},
  };
  for (const auto& c : cases) {
    auto result = decode_scene_document(c.text);
    // The assertion ends the whole test at the first document that is accepted, because error() is
    // read next; a wrong message only records a failure and the later cases still run.
    ASSERT_FALSE(result.ok()) << c.what;
    EXPECT_NE(result.error().find(c.message), std::string::npos) << c.what << ": " << result.error();
  }
}

}  // namespace
}  // namespace lab
