#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lab/apply_scene.h"
#include "lab/lab_clock.h"
#include "world_test_scenes.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;
using test::joint;

Lab fresh_lab() {
  Lab lab;
  lab.scene = untitled_scene();
  return lab;
}

std::string result(const Lab& lab) { return std::string(lab.result.begin(), lab.result.end()); }

SceneModel two_boxes(float gap) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(body("Left", box(1, 1), 0, 0));
  s.bodies.push_back(body("Right", box(1, 1), 1 + gap, 0));
  return s;
}

TEST(WorldSetup, OverlapCountsOnlyBeyondAMillimetre) {
  Lab lab = fresh_lab();
  ASSERT_EQ(apply_scene(lab, two_boxes(-0.0005f)), kApplied);
  EXPECT_EQ(setup_issues(lab), "[]");
  ASSERT_EQ(apply_scene(lab, two_boxes(-0.01f)), kApplied);
  ASSERT_EQ(lab.adapter->loadIssues.size(), 1u);
  const SetupIssue& issue = lab.adapter->loadIssues[0];
  EXPECT_EQ(issue.kind, SetupIssue::Kind::overlap);
  EXPECT_NEAR(*issue.depth, 0.01, 1e-4);
  EXPECT_EQ(issue.bodies, (std::vector<int>{0, 1}));
  EXPECT_EQ(issue.message, "Left starts 0.01 m inside Right");
}

TEST(WorldSetup, OverlapSkipsPairsThatCannotCollide) {
  Lab lab = fresh_lab();
  SceneModel statics = two_boxes(-0.1f);
  for (BodyModel& b : statics.bodies) b.type = BodyType::staticBody;
  SceneModel jointed = two_boxes(-0.1f);
  jointed.joints.push_back(joint("Pin", JointType::revolute, "Left", "Right", {0.5f, 0}, {0.5f, 0}));
  SceneModel sensor = two_boxes(-0.1f);
  sensor.bodies[1].isSensor = true;
  SceneModel paired = two_boxes(-0.1f);
  ContactPair pair;
  pair.bodyA = "Right";
  pair.bodyB = "Left";
  pair.collides = false;
  paired.contactPairs.push_back(pair);
  for (const SceneModel* s : {&statics, &jointed, &sensor, &paired}) {
    ASSERT_EQ(apply_scene(lab, *s), kApplied);
    EXPECT_EQ(setup_issues(lab), "[]");
  }
}

TEST(WorldSetup, RopeTooShortAndRodOfWrongLength) {
  Lab lab = fresh_lab();
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("Hook", box(0.2f, 0.2f), 0, 0, BodyType::staticBody));
  s.bodies.push_back(body("Ball", circle(0.1f), 1.2f, 0));
  s.bodies.push_back(body("Bob", circle(0.1f), -1.5f, 0));
  s.joints.push_back(joint("Rope", JointType::rope, "Hook", "Ball", {0, 0}, {1.2f, 0}));
  s.joints.back().restLength = 1;
  s.joints.push_back(joint("Rod", JointType::distance, "Hook", "Bob", {0, 0}, {-1.5f, 0}));
  s.joints.back().restLength = 1;
  s.joints.push_back(joint("Slack", JointType::rope, "Hook", "Bob", {0, 0}, {-1.5f, 0}));
  s.joints.back().restLength = 2;  // longer than needed: no issue
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  EXPECT_EQ(setup_issues(lab),
            R"([{"bodies":[0,1],"joint":"Rope","kind":"rope","length":1,"message":"Rope Rope is 1 m long but its ends are 1.2 m apart","names":["Hook","Ball"],"separation":1.2},)"
            R"({"bodies":[0,2],"joint":"Rod","kind":"rod","length":1,"message":"Rod Rod is 1 m long but its ends are 1.5 m apart","names":["Hook","Bob"],"separation":1.5}])");
}

// A unit box of density 1 has a mass of 1 kg.
TEST(WorldSetup, SoftSpringsAreEngineSpringsStiffOnesBox2DJoints) {
  Lab lab = fresh_lab();
  for (auto [stiffness, engine] : {std::pair{50.0f, true}, {10000000.0f, false}}) {
    SceneModel s = test::empty_scene();
    s.bodies.push_back(body("Wall", box(0.1f, 1), 0, 0, BodyType::staticBody));
    s.bodies.push_back(body("Block", box(1, 1), 2, 0));
    s.joints.push_back(joint("Spring", JointType::spring, "Wall", "Block", {0, 0}, {2, 0}));
    s.joints.back().stiffness = stiffness;
    s.joints.back().damping = 5;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    ASSERT_EQ(lab.adapter->jointRecords.size(), 1u);
    const JointRecord& r = lab.adapter->jointRecords[0];
    EXPECT_EQ(r.engineSpring >= 0, engine) << stiffness;
    EXPECT_EQ(r.softSpring, !engine) << stiffness;
    EXPECT_EQ(r.joint == nullptr, engine) << stiffness;
  }
}

TEST(WorldSetup, WorldErrorsAndTheirTexts) {
  auto scene_with = [](JointModel j) {
    SceneModel s = test::empty_scene();
    s.bodies.push_back(body("A", box(1, 1), 0, 0));
    s.bodies.push_back(body("B", box(1, 1), 3, 0));
    s.joints.push_back(std::move(j));
    return s;
  };
  SceneModel pulley = scene_with(joint("P", JointType::pulley, "A", "B", {0, 0}, {3, 0}));
  pulley.joints[0].pulleyRadius = 0.2f;
  SceneModel missing = scene_with(joint("R", JointType::distance, "A", "Nowhere", {0, 0}, {3, 0}));
  SceneModel self = scene_with(joint("R", JointType::distance, "A", "A", {0, 0}, {0.2f, 0}));
  SceneModel badShape = scene_with(joint("R", JointType::distance, "A", "B", {0, 0}, {3, 0}));
  badShape.bodies[1].shape = circle(0);
  SceneModel badScale = test::empty_scene();
  badScale.worldSettings.unitScale = UnitScale{0, 1, 1};
  SceneModel hugeScale = test::empty_scene();
  hugeScale.bodies.push_back(body("A", box(1, 1), 1, 0));
  hugeScale.worldSettings.unitScale = UnitScale{1e-300, 1, 1};
  SceneModel iterations = test::empty_scene();
  iterations.worldSettings.velocityIterations = 2000000000;
  struct Case {
    const SceneModel* scene;
    const char* text;
  } cases[] = {{&pulley, "Invalid parameter: A pulley needs a wheel"},
               {&missing, "Body not found: Nowhere"},
               {&self, "Simulation failed: Failed to create distance joint"},
               {&badShape, "Invalid shape configuration"},
               {&badScale, "Invalid parameter: the unit scale must be positive"},
               {&hugeScale, "Invalid parameter: the unit scale puts values out of range"},
               {&iterations, "Invalid parameter: at most 1000 solver iterations"}};
  for (const Case& c : cases) {
    Lab lab = fresh_lab();
    EXPECT_EQ(apply_scene(lab, *c.scene), kWorldError) << c.text;
    EXPECT_EQ(result(lab), c.text);
  }
}

TEST(WorldSetup, FailedSceneStaysCurrentAndAnotherOpens) {
  Lab lab = fresh_lab();
  SceneModel broken = test::empty_scene();
  broken.metadata.title = "Broken";
  broken.bodies.push_back(body("A", box(1, 1), 0, 0));
  broken.joints.push_back(joint("P", JointType::pulley, "A", "A", {0, 0}, {1, 0}));
  EXPECT_EQ(apply_scene(lab, broken), kWorldError);
  EXPECT_EQ(lab.scene.metadata.title, "Broken");
  // What was built before the failure runs.
  ASSERT_TRUE(lab.snapshot.has_value());
  step(lab, 12);
  EXPECT_LT(fill_state(lab)[7], 0);
  EXPECT_EQ(reset_scene(lab), kWorldError);
  EXPECT_EQ(result(lab), "Invalid parameter: A pulley needs a wheel");
  EXPECT_EQ(fill_state(lab)[0], 0);

  SceneModel fine = test::empty_scene();
  fine.bodies.push_back(body("A", box(1, 1), 0, 0));
  EXPECT_EQ(apply_scene(lab, fine), kApplied);
  EXPECT_EQ(result(lab).front(), '{');
  EXPECT_EQ(setup_issues(lab), "[]");
}

}  // namespace
}  // namespace lab
