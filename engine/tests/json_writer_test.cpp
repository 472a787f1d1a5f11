// The writer's objects: members in byte order of their keys whatever order
// they came in (keys that share their first eight bytes, keys that are
// prefixes of others, bytes past 0x7f), members of one key in the order they
// came, and escapes in keys and texts.
#include "core/json/writer.h"

#include <gtest/gtest.h>

namespace lab {
namespace {

TEST(JsonWriter, MembersInByteOrderOfTheirKeys) {
  JsonObject o;
  o.integer("gravityScale", 1)
      .integer("gravitationalMass", 2)
      .integer("abcdefgh", 3)
      .integer("abcdefgh1", 4)
      .integer("abcdefgh0", 5)
      .integer("a", 6)
      .integer("", 7)
      .integer("\xce\xb1", 8)
      .integer("Z", 9);
  EXPECT_EQ(o.str(),
            R"({"":7,"Z":9,"a":6,"abcdefgh":3,"abcdefgh0":5,"abcdefgh1":4,"gravitationalMass":2,"gravityScale":1,)"
            "\"\xce\xb1\":8}");
}

TEST(JsonWriter, MembersOfOneKeyKeepTheirOrder) {
  JsonObject o;
  for (int i = 0; i < 40; ++i) o.integer(i % 2 ? "odd" : "even", i);
  const std::string text = o.str();
  EXPECT_EQ(text.rfind(R"({"even":0,"even":2,"even":4,)", 0), 0u);
  EXPECT_NE(text.find(R"("even":38,"odd":1,"odd":3)"), std::string::npos);
}

TEST(JsonWriter, EveryKindOfMemberAndTheEscapes) {
  JsonObject o;
  o.text("text", "a \"quoted\" \\ line\n\t\x01 end")
      .boolean("yes", true)
      .f32("f32", 0.1f)
      .f64("f64", 0.1)
      .raw("raw", "[1,2]")
      .raw("absent", std::optional<std::string>())
      .f32("none", std::optional<float>())
      .text("key \"q\"", "v");
  EXPECT_EQ(o.str(), R"({"f32":0.1,"f64":0.1,"key \"q\"":"v","raw":[1,2],)"
                     R"("text":"a \"quoted\" \\ line\n\t\u0001 end","yes":true})");
  EXPECT_EQ(JsonObject().str(), "{}");
}

}  // namespace
}  // namespace lab
