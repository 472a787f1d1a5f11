// Removing objects by name, and the identities new objects get.
#include <gtest/gtest.h>

#include <regex>

#include "authoring/builders/add_bodies.h"
#include "authoring/builders/connect.h"
#include "authoring/builders/fields.h"
#include "authoring/builders/remove_object.h"
#include "authoring/builders/tests/builder_test_scenes.h"
#include "core/scene/new_id.h"

namespace lab {
namespace {

SceneModel hanging_ball() {
  SceneModel s = test::empty_builder_scene();
  EXPECT_TRUE(add_bodies(s, {test::body_plan("Ball")}));
  ConnectionPlan rope;
  rope.type = "rope";
  rope.bodyA = "Ball";
  // Only a point is given for the second end, with no body. The rope is tied there to a pivot
  // marker, which is itself a body, so the scene holds two bodies and not one.
  rope.pointB = Point{0, 2};
  EXPECT_TRUE(connect(s, rope));
  return s;
}

TEST(RemoveObject, RemovesOneObjectByNameWithWhatHangsOnIt) {
  SceneModel s = hanging_ball();
  ASSERT_EQ(s.bodies.size(), 2u);
  Result<std::string> r = remove_object(s, "Rope");
  ASSERT_TRUE(r) << r.error();
  // On success the result names the kind of object that was removed, not the object.
  EXPECT_EQ(*r, "connection");
  EXPECT_TRUE(s.joints.empty());
  EXPECT_EQ(s.bodies.size(), 1u);  // its pivot marker went too

  s.variables.push_back(SceneVariable{"V", "k", 2, "N/m"});
  EXPECT_EQ(*remove_object(s, "k"), "variable");
  EXPECT_TRUE(s.variables.empty());
}

TEST(RemoveObject, RefusesANameOfSeveralKindsOrOfNothing) {
  SceneModel s = hanging_ball();
  FieldPlan f;
  f.kind = "magnetic";
  // The rope already has this name, so it now belongs to two kinds of object. Choosing one of them
  // silently could delete the wrong thing.
  f.name = "Rope";
  ASSERT_TRUE(add_field(s, f));
  const std::string before = encode_scene(s);
  EXPECT_EQ(remove_object(s, "Rope").error(), "'Rope' names 2 things (connection, field region); rename one first.");
  // The ball exists, but bodies are left to another call, so the name is treated as unknown here.
  EXPECT_EQ(remove_object(s, "Ball").error(),
            "Nothing is named 'Ball' (remove_body removes bodies; describe_scene lists the rest).");
  EXPECT_EQ(encode_scene(s), before);
}

TEST(NewIdentities, AreUpperCaseVersionFourUuidsThatASeedRepeats) {
  seed_unique_ids(42);
  const UniqueID first = new_unique_id(), second = new_unique_id();
  EXPECT_NE(first, second);
  // The 4 that opens the third group is the version, and 8, 9, A or B at the start of the fourth
  // is the variant.
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")));
  // Seeding again restarts the sequence, so both identities return in the same order.
  seed_unique_ids(42);
  EXPECT_EQ(new_unique_id(), first);
  EXPECT_EQ(new_unique_id(), second);
}

}  // namespace
}  // namespace lab
