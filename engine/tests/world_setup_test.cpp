/*
 * Checks what applying, opening and resetting a scene report about its set-up. Two kinds of
 * trouble are told apart: a set-up issue leaves the scene applied and is listed by setup_issues,
 * while a world error gives kWorldError with its text in the lab's result. Most tests build a
 * scene with a chosen flaw, apply it to a lab from fresh_lab and compare the exact texts, so a
 * changed wording fails here. The later tests also step or reset the lab to see that what was
 * built still runs.
 */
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

// The lab has a current scene but nothing has been applied yet, so a test must apply or open one
// before it steps.
Lab fresh_lab() {
  Lab lab;
  lab.scene = untitled_scene();
  return lab;
}

// The result is kept as bytes: an error's text after a failure, JSON after a success.
std::string result(const Lab& lab) { return std::string(lab.result.begin(), lab.result.end()); }

// The unit boxes touch when their centres are 1 apart, so a negative gap is the depth of the
// overlap: -0.01 puts Right 0.01 m inside Left.
SceneModel two_boxes(float gap) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(body("Left", box(1, 1), 0, 0));
  s.bodies.push_back(body("Right", box(1, 1), 1 + gap, 0));
  return s;
}

TEST(WorldSetup, OverlapCountsOnlyBeyondAMillimetre) {
  Lab lab = fresh_lab();
  // Half a millimetre inside is within the tolerance; the 10 mm below is not.
  ASSERT_EQ(apply_scene(lab, two_boxes(-0.0005f)), kApplied);
  EXPECT_EQ(setup_issues(lab), "[]");
  ASSERT_EQ(apply_scene(lab, two_boxes(-0.01f)), kApplied);
  ASSERT_EQ(lab.adapter->loadIssues.size(), 1u);
  const SetupIssue& issue = lab.adapter->loadIssues[0];
  EXPECT_EQ(issue.kind, SetupIssue::Kind::overlap);
  EXPECT_NEAR(*issue.depth, 0.01, 1e-4);
  // Bodies are given by their index in the scene, in scene order.
  EXPECT_EQ(issue.bodies, (std::vector<int>{0, 1}));
  EXPECT_EQ(issue.message, "Left starts 0.01 m inside Right");
}

TEST(WorldSetup, OverlapSkipsPairsThatCannotCollide) {
  Lab lab = fresh_lab();
  // Each scene overlaps by 0.1 m, a hundred times the tolerance, so an empty list can only come
  // from the reason the pair cannot collide.
  SceneModel statics = two_boxes(-0.1f);
  for (BodyModel& b : statics.bodies) b.type = BodyType::staticBody;
  SceneModel jointed = two_boxes(-0.1f);
  jointed.joints.push_back(joint("Pin", JointType::revolute, "Left", "Right", {0.5f, 0}, {0.5f, 0}));
  SceneModel sensor = two_boxes(-0.1f);
  sensor.bodies[1].isSensor = true;
  SceneModel paired = two_boxes(-0.1f);
  ContactPair pair;
  // The pair names the bodies in the opposite order to the scene, so it has to match either way
  // round.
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
  // The ends are 1.2 m apart, so a rope of 1 m cannot reach.
  s.joints.back().restLength = 1;
  s.joints.push_back(joint("Rod", JointType::distance, "Hook", "Bob", {0, 0}, {-1.5f, 0}));
  // The rod is 0.5 m too short for ends 1.5 m apart.
  s.joints.back().restLength = 1;
  s.joints.push_back(joint("Slack", JointType::rope, "Hook", "Bob", {0, 0}, {-1.5f, 0}));
  s.joints.back().restLength = 2;  // longer than needed: no issue
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  // The whole JSON is compared, so the order of issues, which follows the joints, the order of
  // keys and the short form of numbers (1.2f as 1.2) all count.
  EXPECT_EQ(setup_issues(lab),
            R"([{"bodies":[0,1],"joint":"Rope","kind":"rope","length":1,"message":"Rope Rope is 1 m long but its ends are 1.2 m apart","names":["Hook","Ball"],"separation":1.2},)"
            R"({"bodies":[0,2],"joint":"Rod","kind":"rod","length":1,"message":"Rod Rod is 1 m long but its ends are 1.5 m apart","names":["Hook","Bob"],"separation":1.5}])");
}

// A unit box of density 1 has a mass of 1 kg.
TEST(WorldSetup, SoftSpringsAreEngineSpringsStiffOnesBox2DJoints) {
  Lab lab = fresh_lab();
  // On 1 kg the soft spring swings at √50 ≈ 7 rad/s, about 0.06 rad in a step of 1/120 s. The
  // stiff one would swing at √10000000 ≈ 3162 rad/s, about 26 rad a step, far too fast for steps
  // to follow.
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
    // The three fields must agree: an engine spring has an index of 0 or more and no Box2D joint,
    // a stiff one has a Box2D joint marked as a soft spring.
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
  // The radius alone does not make a wheel: no centre is set, so the pulley is still refused.
  pulley.joints[0].pulleyRadius = 0.2f;
  SceneModel missing = scene_with(joint("R", JointType::distance, "A", "Nowhere", {0, 0}, {3, 0}));
  SceneModel self = scene_with(joint("R", JointType::distance, "A", "A", {0, 0}, {0.2f, 0}));
  SceneModel badShape = scene_with(joint("R", JointType::distance, "A", "B", {0, 0}, {3, 0}));
  // The joint of this scene is sound, so the error can only come from the circle without a radius.
  badShape.bodies[1].shape = circle(0);
  SceneModel badScale = test::empty_scene();
  badScale.worldSettings.unitScale = UnitScale{0, 1, 1};
  SceneModel hugeScale = test::empty_scene();
  hugeScale.bodies.push_back(body("A", box(1, 1), 1, 0));
  // The scale is positive, so the check of the scene above lets it through and the range check has
  // to refuse it: 1 / 1e-300 = 1e300, far beyond a float's 3.4e38.
  hugeScale.worldSettings.unitScale = UnitScale{1e-300, 1, 1};
  SceneModel iterations = test::empty_scene();
  // The number fits in a 32-bit int, so it takes the limit of 1000 to refuse it, not an overflow.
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
    // A new lab for each case, so that no text from an earlier error can satisfy the comparison.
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
  // The failed scene replaces the current one, so its title can be seen and a reset builds it
  // again.
  EXPECT_EQ(lab.scene.metadata.title, "Broken");
  // What was built before the failure runs.
  ASSERT_TRUE(lab.snapshot);
  step(lab, 12);
  // Entry 7 is the y of body A. It was built before its pulley failed, and falls about 0.05 m in
  // 12 steps, a tenth of a second.
  EXPECT_LT(fill_state(lab)[7], 0);
  // The reset meets the same fault and reports it again, yet it takes the time back to 0.
  EXPECT_EQ(reset_scene(lab), kWorldError);
  EXPECT_EQ(result(lab), "Invalid parameter: A pulley needs a wheel");
  EXPECT_EQ(fill_state(lab)[0], 0);

  SceneModel fine = test::empty_scene();
  fine.bodies.push_back(body("A", box(1, 1), 0, 0));
  EXPECT_EQ(apply_scene(lab, fine), kApplied);
  EXPECT_EQ(result(lab).front(), '{');
  EXPECT_EQ(setup_issues(lab), "[]");
}

// Every reason a gear is not built is a set-up issue that names the gear.
TEST(WorldSetup, GearsThatCannotBeBuiltAreIssues) {
  // pinA and pinB set the bodies of the joint Pin in their written order, and coupledB names the
  // gear's second joint. Of the three bodies only Wheel moves, so Fixed, which links Ground and
  // Post, has nothing to turn.
  auto gear_of = [](const char* pinA, const char* pinB, const char* coupledB) {
    SceneModel s = test::empty_scene({0, 0});
    s.bodies.push_back(body("Ground", box(1, 1), 0, -5, BodyType::staticBody));
    s.bodies.push_back(body("Wheel", circle(0.5f), 0, 0));
    s.bodies.push_back(body("Post", circle(0.5f), 3, 0, BodyType::staticBody));
    s.joints.push_back(joint("Pin", JointType::revolute, pinA, pinB, {0, 0}, {0, 0}));
    s.joints.push_back(joint("Fixed", JointType::revolute, "Ground", "Post", {3, 0}, {3, 0}));
    s.joints.push_back(joint("Rope", JointType::rope, "Ground", "Wheel", {0, -4.5f}, {0, 0}));
    s.joints.push_back(joint("Gear", JointType::gear, "Wheel", "Post", {0, 0}, {3, 0}));
    s.joints.back().gearJointA = "Pin";
    s.joints.back().gearJointB = coupledB;
    return s;
  };
  const struct {
    SceneModel scene;
    const char* message;
  } cases[] = {
      {gear_of("Ground", "Wheel", "Nowhere"), "Gear Gear is not built: it needs two joints to couple"},
      {gear_of("Ground", "Wheel", "Rope"), "Gear Gear is not built: Rope is not a pin, motor or sliding joint"},
      {gear_of("Ground", "Wheel", "Fixed"), "Gear Gear is not built: Fixed holds no moving body"},
      {gear_of("Wheel", "Ground", "Pin"), "Gear Gear is not built: it couples Pin with itself"},
  };
  for (const auto& c : cases) {
    Lab lab = fresh_lab();
    ASSERT_EQ(apply_scene(lab, c.scene), kApplied);
    const std::string issues = setup_issues(lab);
    // Searches for a fragment, because the bodies and names around it are not of interest here.
    // The closing quote makes sure the message ends where expected.
    EXPECT_NE(issues.find(std::string(R"("joint":"Gear","kind":"gear","message":")") + c.message + "\""),
              std::string::npos)
        << issues;
    EXPECT_EQ(lab.adapter->jointRecords.size(), 3u);  // the three other joints
  }
}

// A document whose bodies, joints and forces repeat an id still opens: the
// later ones get fresh ids, named by set-up issues, and references stay
// with the first.
TEST(WorldSetup, RepeatedIdsAreGivenFreshOnesOnReading) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("B", circle(0.1f), 0, 0));
  s.bodies.push_back(body("B", circle(0.1f), 1, 0));
  s.bodies[1].name = "Second";
  s.bodies.push_back(body("Hook", box(0.2f, 0.2f), 0, 1, BodyType::staticBody));
  s.joints.push_back(joint("J", JointType::rope, "Hook", "B", {0, 1}, {0, 0}));
  s.joints.push_back(joint("J", JointType::rope, "Hook", "B", {0, 1}, {0, 0}));
  s.joints[1].name = "Other rope";
  // Written out as text and opened again, because the fresh ids are given on reading, not when a
  // model is applied.
  const std::string text = encode_scene(s);
  Lab lab = fresh_lab();
  ASSERT_EQ(open_scene(lab, text), kApplied);
  const UniqueID fresh = lab.scene.bodies[1].id;
  EXPECT_EQ(fresh.size(), 36u);
  // A version 4 UUID has 36 characters, and the first digit of its third group, at index 8 + 1 + 4
  // + 1 = 14, is the version.
  EXPECT_EQ(fresh[14], '4');
  EXPECT_EQ(lab.scene.bodies[0].id, "B");
  EXPECT_NE(lab.scene.joints[1].id, "J");
  // Both ropes were written with the id B, which now means the first body alone.
  EXPECT_EQ(lab.scene.joints[1].bodyB, "B");
  EXPECT_EQ(setup_issues(lab),
            R"([{"bodies":[1],"kind":"id","message":"Body Second has the same id as an earlier one and now has the id )" +
                fresh + R"(","names":["Second"]},{"bodies":[],"joint":"Other rope","kind":"id","message":"Joint Other rope has the same id as an earlier one and now has the id )" +
                lab.scene.joints[1].id + R"(","names":[]}])");
  // Both bodies run; both ropes hold the first one.
  step(lab, 60);
  const std::vector<double>& v = fill_state(lab);
  // Entry 7 is the first body's y, held at 0 by ropes from the hook at y = 1. Entry 13 is the
  // second's: with no rope it falls about 1.23 m in half a second.
  EXPECT_NEAR(v[6 + 1], 0, 1e-3);
  EXPECT_LT(v[12 + 1], -1);
  // The same file opens with the same ids; a reset keeps them, without the issues.
  Lab again = fresh_lab();
  // Opening the same text must give the same ids, so they cannot be drawn at random each time.
  ASSERT_EQ(open_scene(again, text), kApplied);
  EXPECT_EQ(again.scene.bodies[1].id, fresh);
  ASSERT_EQ(reset_scene(again), kApplied);
  EXPECT_EQ(again.scene.bodies[1].id, fresh);
  // The reset starts from the scene that already has its fresh ids, so no repeat is left to
  // report.
  EXPECT_EQ(setup_issues(again), "[]");
}

}  // namespace
}  // namespace lab
