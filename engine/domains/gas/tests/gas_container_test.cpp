// Gas containers in scene documents: every member read and written back,
// and containers that cannot be simulated refused with the key's path.
#include <gtest/gtest.h>

#include <string>

#include "core/scene/document.h"
#include "core/scene/gas_container.h"

namespace lab {
namespace {

// Passes the JSON text of a container through scene decoding and checks the decoded fields, the
// text encoded again and the error messages. kContainer is the shared valid text: the round trip
// uses it as it stands, while most refusal cases change one member through container_with.
// scene_with_gases then places the array in an otherwise new scene. The values in kContainer
// differ from the defaults of new_gas_container, so a member that decoding skipped would show.
const char* kContainer =
    R"({"id":"G1","name":"Argon","center":{"x":1.5,"y":-2},"drawScale":0.25,"count":80,"molecularMass":39.948,)"
    R"("startTemperature":250,"width":8,"startHeight":9,"lid":"Free Piston","height":7,"outsidePressure":4000,)"
    R"("pistonMass":2500,"walls":"Heat Bath","wallTemperature":450,"timeScale":10})";

std::string scene_with_gases(const std::string& gases) {
  // The insertion goes just before the last character, which must be the closing brace of the
  // scene object. The leading comma needs at least one member ahead of it: {"a":1} would become
  // {"a":1,"gases":[...]}.
  std::string text = encode_scene(new_scene());
  text.insert(text.size() - 1, ",\"gases\":" + gases);
  return text;
}

// The container text with one member replaced (or removed when `value` is empty).
std::string container_with(const std::string& key, const std::string& value) {
  Json c = *parse_json(kContainer);
  if (value.empty()) {
    c.erase(key);
  } else {
    // The value is JSON text, not a plain string, so a string member needs its own quotes, as in
    // "\"Loose\"". The parse result is used unchecked and must be valid.
    c[key] = *parse_json(value);
  }
  // The array has one element, which is why the expected paths begin with gases[0].
  return "[" + c.dump() + "]";
}

TEST(GasContainerDocument, EveryMemberIsReadAndWrittenBack) {
  auto scene = decode_scene_document(scene_with_gases(std::string("[") + kContainer + "]"));
  ASSERT_TRUE(scene.ok()) << scene.error();
  ASSERT_EQ(scene->gases.size(), 1u);
  const GasContainer& g = scene->gases[0];
  EXPECT_EQ(g.name, "Argon");
  EXPECT_EQ(g.center.y, -2.0f);
  EXPECT_EQ(g.count, 80);
  EXPECT_EQ(g.molecularMass, 39.948);
  EXPECT_EQ(g.lid, GasContainer::Lid::freePiston);
  EXPECT_EQ(g.walls, GasContainer::Walls::heatBath);
  EXPECT_EQ(g.timeScale, 10);
  // Encoding writes the keys in alphabetical order, not in the order of kContainer. Comparing the
  // whole text also covers the members not checked one by one above.
  EXPECT_EQ(encode_value(g),
            R"({"center":{"x":1.5,"y":-2},"count":80,"drawScale":0.25,"height":7,"id":"G1","lid":"Free Piston",)"
            R"("molecularMass":39.948,"name":"Argon","outsidePressure":4000,"pistonMass":2500,"startHeight":9,)"
            R"("startTemperature":250,"timeScale":10,"wallTemperature":450,"walls":"Heat Bath","width":8})");
}

TEST(GasContainerDocument, ANewContainerHasTheDefaults) {
  GasContainer g = new_gas_container("G9", {2, 3});
  EXPECT_EQ(g.name, "Gas");
  EXPECT_EQ(g.center.x, 2.0f);
  EXPECT_EQ(g.count, 150);
  EXPECT_EQ(g.molecularMass, 28);
  EXPECT_EQ(g.startTemperature, 300);
  EXPECT_EQ(g.width, 10);
  EXPECT_EQ(g.startHeight, 12);
  // The held height equals the start height, so the lid of a new container stays still: move_lid
  // finds a goal of 12 for a lid at 12.
  EXPECT_EQ(g.height, 12);
  EXPECT_EQ(g.lid, GasContainer::Lid::held);
  EXPECT_EQ(g.outsidePressure, 5000);
  EXPECT_EQ(g.pistonMass, 3000);
  EXPECT_EQ(g.walls, GasContainer::Walls::insulated);
  EXPECT_EQ(g.wallTemperature, 300);
  EXPECT_EQ(g.timeScale, 20);
  EXPECT_EQ(g.drawScale, 0.35);
  // An empty key means that no problem was found, so the defaults must pass the check themselves.
  EXPECT_TRUE(gas_container_problem(g).key.empty());
}

TEST(GasContainerDocument, ContainersThatCannotBeSimulatedAreRefused) {
  struct Case {
    std::string gases;
    const char* message;
  };
  std::string seventeen = "[";
  // One container more than the 16 allowed. The copies even share the id G1, and the message
  // expected is still the one about their number.
  for (int i = 0; i < 17; ++i) seventeen += std::string(i ? "," : "") + kContainer;
  seventeen += "]";
  const Case cases[] = {
      {container_with("walls", ""), "gases[0].walls: missing required member"},
      {container_with("lid", "\"Loose\""), "gases[0].lid: unknown value \"Loose\""},
      {container_with("count", "2.5"), "gases[0].count: expected an integer"},
      {container_with("molecularMass", "0"), "gases[0].molecularMass: must be greater than 0 u"},
      {container_with("molecularMass", "-28"), "gases[0].molecularMass: must be greater than 0 u"},
      {container_with("molecularMass", "1e-300"), "gases[0].molecularMass: must be at least 1e-06 u"},
      {container_with("pistonMass", "0"), "gases[0].pistonMass: must be greater than 0 u"},
      {container_with("width", "0"), "gases[0].width: must be greater than 0 nm"},
      {container_with("startHeight", "-3"), "gases[0].startHeight: must be greater than 0 nm"},
      {container_with("height", "0"), "gases[0].height: must be greater than 0 nm"},
      {container_with("width", "1000"), "gases[0].width: must be at most 100 nm"},
      {container_with("count", "1000000"), "gases[0].count: must be at most 2000 molecules"},
      {container_with("startTemperature", "-1"), "gases[0].startTemperature: must be at least 0 K"},
      {container_with("wallTemperature", "1e300"), "gases[0].wallTemperature: must be at most 1e+06 K"},
      {container_with("timeScale", "1e300"), "gases[0].timeScale: must be at most 1e+06 ps per second"},
      {seventeen, "gases: more than 16 gas containers"},
  };
  for (const Case& c : cases) {
    auto scene = decode_scene_document(scene_with_gases(c.gases));
    ASSERT_FALSE(scene.ok()) << c.message;
    // The message is looked for anywhere in the error, so text around it does not matter.
    EXPECT_NE(scene.error().find(c.message), std::string::npos) << scene.error();
  }
}

}  // namespace
}  // namespace lab
