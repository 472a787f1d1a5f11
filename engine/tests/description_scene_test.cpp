/*
 * Checks the JSON description that describe_scene makes of a scene. Every test but the last builds
 * a SceneModel in memory, passes it through the local describe helper and compares single members
 * of the parsed answer. Small tables of cases cover the rules that choose between several
 * outcomes. The last test goes through apply_scene instead and reads the description from the
 * lab's result, where the unit scale has already taken effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "lab/describe_scene.h"
#include "lab/apply_scene.h"
#include "core/scene/enum_texts.h"
#include "world_test_scenes.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;

// A text that does not parse is recorded as a failure and comes back as a null Json.
Json describe(const SceneModel& s) {
  auto parsed = parse_json(describe_scene(s, Scale{}));
  EXPECT_TRUE(parsed.ok()) << parsed.error();
  return parsed.ok() ? *parsed : Json();
}

TEST(DescriptionScene, BodyMembersFromTheDocument) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("Turned", box(1, 1), 0, 0));
  // As a float, π/2 is about 4e-8 off, or 2.5e-6 degrees, yet exactly 90 is expected below: the
  // description has to absorb the float's rounding.
  s.bodies.back().transform.angle = float(M_PI / 2);
  s.bodies.push_back(body("Ghost", circle(1), 3, 0));
  s.bodies.back().impact = ImpactMode{ImpactMode::Kind::passThrough, 3};
  // Glass without an index of its own is described with 1.5, while the next body keeps its 1.33.
  s.bodies.back().light = LightKind::glass;
  s.bodies.push_back(body("Sticky", circle(1), 6, 0));
  s.bodies.back().impact = ImpactMode{ImpactMode::Kind::stick, 0};
  s.bodies.back().light = LightKind::glass;
  s.bodies.back().lightIndex = 1.33;
  const Json d = describe(s);
  const Json& bodies = d["bodies"];
  EXPECT_EQ(bodies[0]["angle"], 90);
  EXPECT_EQ(bodies[0]["impact"], "bounce");
  EXPECT_FALSE(bodies[0].contains("impactResistance"));
  EXPECT_FALSE(bodies[0].contains("lightIndex"));
  EXPECT_EQ(bodies[1]["impact"], "pass");
  EXPECT_EQ(bodies[1]["impactResistance"], 3);
  EXPECT_EQ(bodies[1]["lightIndex"], 1.5);
  EXPECT_EQ(bodies[2]["impact"], "stick");
  EXPECT_EQ(bodies[2]["lightIndex"], 1.33);
  EXPECT_EQ(bodies[0]["mass"], 1);
  EXPECT_EQ(bodies[0]["size"], Json::parse("[1,1]"));
  EXPECT_EQ(bodies[1]["pieces"], Json::parse(R"([{"angle":0,"offset":[0,0],"radius":1}])"));
}

TEST(DescriptionScene, LabelColoursAreHexOfEachComponentTimes255) {
  SceneModel s = test::empty_scene();
  AnnotationModel a;
  a.text = "F = ma";
  a.color = {1, 0.5f, 0, 1};
  s.annotations.push_back(a);
  // 0.5 · 255 = 127.5 is cut to 127, hex 7F; rounding up would give 80. The alpha does not appear.
  EXPECT_EQ(describe(s)["labels"][0]["color"], "#FF7F00");
}

TEST(DescriptionScene, GroundRuleForRectangles) {
  // Without a look, the static 8 by 2 box (ratio 4) gets a ground member and the 7 by 2 one (3.5)
  // does not. A look overrides shape and type: a small dynamic body with the ground look has the
  // member, a wide static one with the plain look has none.
  struct Case {
    const char* name;
    BodyType type;
    float width, height;
    std::optional<BodyLook> look;
    const char* ground;  // null: no member
  } cases[] = {{"wide static", BodyType::staticBody, 8, 2, std::nullopt, "top"},
               {"narrow static", BodyType::staticBody, 7, 2, std::nullopt, nullptr},
               {"wide dynamic", BodyType::dynamicBody, 8, 2, std::nullopt, nullptr},
               {"ground look", BodyType::dynamicBody, 1, 1, BodyLook::ground, "top"},
               {"ceiling look", BodyType::staticBody, 8, 1, BodyLook::ceiling, "bottom"},
               {"plain look", BodyType::staticBody, 8, 1, BodyLook::plain, nullptr}};
  for (const Case& c : cases) {
    SceneModel s = test::empty_scene();
    s.bodies.push_back(body("B", box(c.width, c.height), 0, 0, c.type));
    s.bodies.back().style.look = c.look;
    const Json d = describe(s);
    const Json& b = d["bodies"][0];
    if (c.ground) {
      EXPECT_EQ(b["ground"], c.ground) << c.name;
    } else {
      EXPECT_FALSE(b.contains("ground")) << c.name;
    }
  }
}

TEST(DescriptionScene, MissingViewSettingsTakeTheirDocumentedDefaults) {
  SceneModel s = test::empty_scene();
  // Cleared so that the true expected below comes from the default and not from a stored value.
  s.viewSettings.fadeTrajectory.reset();
  Json d = describe(s);
  EXPECT_EQ(d["view"]["gridSnap"], "both");
  EXPECT_EQ(d["view"]["graphsFromReference"], true);
  EXPECT_EQ(d["view"]["fadePaths"], true);
  EXPECT_EQ(d["view"]["numberFormat"], "Automatic");
  EXPECT_EQ(d["view"]["digits"], 3);
  EXPECT_EQ(d["world"]["realScale"], false);
  s.viewSettings.gridSnap = GridSnap::edges;
  // Stored false values must come through as false; treating false like an absent value would
  // answer true here.
  s.viewSettings.graphsFromReference = false;
  s.viewSettings.fadeTrajectory = false;
  d = describe(s);
  EXPECT_EQ(d["view"]["gridSnap"], "edges");
  EXPECT_EQ(d["view"]["graphsFromReference"], false);
  EXPECT_EQ(d["view"]["fadePaths"], false);
}

TEST(DescriptionScene, ReferencesBecomeIndicesAndMissingOnesAreLeftOut) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("A", box(1, 1), 0, 0));
  s.bodies.push_back(body("B", box(1, 1), 3, 0));
  // Body A of this joint is the scene's second body, so the expected indices 1 and 0 show a lookup
  // by id, not by order.
  s.joints.push_back(test::joint("Rod", JointType::distance, "B", "A", {3, 0}, {0, 0}));
  // No body is called Gone: the joint is still described, but without a bodyB member.
  s.joints.push_back(test::joint("Gear", JointType::gear, "A", "Gone", {0, 0}, {0, 0}));
  s.joints.back().gearJointA = "Rod";
  s.joints.back().gearJointB = "Rod";
  s.viewSettings.referenceBodyID = "B";
  ForceModel f;
  f.name = "Push";
  f.body = "B";
  // Given in world coordinates: the body sits at (3, 0), so this point is described as (0.5, 0.5).
  f.point = {3.5f, 0.5f};
  s.forces.push_back(f);
  const Json d = describe(s);
  EXPECT_EQ(d["joints"][0]["bodyA"], 1);
  EXPECT_EQ(d["joints"][0]["bodyB"], 0);
  EXPECT_EQ(d["joints"][0]["length"], 3);
  EXPECT_EQ(d["joints"][1]["bodyA"], 0);
  EXPECT_FALSE(d["joints"][1].contains("bodyB"));
  EXPECT_EQ(d["joints"][1]["gearJoints"], Json::parse("[0,0]"));
  EXPECT_EQ(d["referenceBody"], 1);
  EXPECT_EQ(d["forces"][0]["point"], Json::parse("[0.5,0.5]"));  // in the body's coordinates
  EXPECT_EQ(d["bodies"][0]["joined"], true);
  EXPECT_EQ(d["lab"], Json::parse(R"({"circuit":[],"gases":[],"marks":{},"tanks":{},"waves":[]})"));  // no optics bench
}

TEST(DescriptionScene, SlotsAreDrawnForTheJointsTheWorldBuildsAsSlots) {
  // A slot joint is described as a slot with or without a radius, and an actuator with a radius is
  // too. On a spring or a rope the same radius has no effect.
  struct Case {
    JointType type;
    std::optional<float> slotRadius;
    const char* slot;  // null: no member
  } cases[] = {{JointType::slot, std::nullopt, R"({"axis":[1,0],"point":[0,0]})"},
               {JointType::slot, 2.0f, R"({"axis":[1,0],"point":[0,0],"radius":2})"},
               {JointType::actuator, 2.0f, R"({"axis":[1,0],"point":[0,0],"radius":2})"},
               {JointType::prismatic, std::nullopt, nullptr},
               {JointType::spring, 2.0f, nullptr},
               {JointType::rope, 2.0f, nullptr}};
  for (const Case& c : cases) {
    SceneModel s = test::empty_scene();
    s.bodies.push_back(body("A", box(1, 1), 0, 0));
    s.bodies.push_back(body("B", box(1, 1), 3, 0));
    s.joints.push_back(test::joint("J", c.type, "A", "B", {0, 0}, {3, 0}));
    s.joints.back().slotRadius = c.slotRadius;
    const Json d = describe(s);
    const Json& j = d["joints"][0];
    if (c.slot) {
      EXPECT_EQ(j["slot"], Json::parse(c.slot)) << enum_text(c.type);
    } else {
      EXPECT_FALSE(j.contains("slot")) << enum_text(c.type);
      EXPECT_FALSE(j.contains("slotAngle")) << enum_text(c.type);
    }
  }
}

TEST(DescriptionScene, AppliedSceneAnswersWithItsDescription) {
  Lab lab;
  SceneModel s = test::empty_scene();
  s.metadata.title = "Slope";
  // With a length unit of 0.01 the box's 100 becomes 100 / 0.01 = 10000 in the answer; multiplying
  // by the unit gives the 100 back.
  s.worldSettings.unitScale = UnitScale{0.01, 1, 1};
  s.bodies.push_back(body("A", box(100, 100), 0, 0));
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  auto d = parse_json(std::string(lab.result.begin(), lab.result.end()));
  ASSERT_TRUE(d.ok());
  EXPECT_EQ((*d)["title"], "Slope");
  // Described as built: in scene units, with the units for the page.
  EXPECT_EQ((*d)["bodies"][0]["size"], Json::parse("[10000,10000]"));
  EXPECT_EQ((*d)["view"]["lengthUnit"], 0.01);
  EXPECT_EQ((*d)["world"]["realScale"], true);
}

}  // namespace
}  // namespace lab
