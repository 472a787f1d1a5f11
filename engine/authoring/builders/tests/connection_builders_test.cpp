// Connections from specifications: type words and synonyms, defaults, ends
// on bodies or on the ground, the refusals, and chains.
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/builders/add_bodies.h"
#include "authoring/builders/connect.h"
#include "authoring/builders/tests/builder_test_scenes.h"
#include "authoring/connections/chain_relay.h"
#include "authoring/connections/pivot_marker.h"

namespace lab {
namespace {

using test::body_plan;

// A ball at (0, 0), a block at (2, 0) and a fixed ceiling at (0, 3).
SceneModel three_bodies() {
  // The order of the bodies is relied on below: Ball is 0, Block is 1 and Ceiling is 2, so the
  // next body added gets index 3.
  SceneModel s = test::empty_builder_scene();
  BodyPlan block = body_plan("Block", "box");
  block.x = 2;
  BodyPlan ceiling = body_plan("Ceiling", "box");
  ceiling.y = 3;
  ceiling.fixed = true;
  EXPECT_TRUE(add_bodies(s, {body_plan("Ball"), block, ceiling}));
  return s;
}

// With nullopt for `b` the far end is left open; the test then gives pointB, or expects the
// refusal.
ConnectionPlan between(const char* type, const char* a, std::optional<std::string> b) {
  ConnectionPlan c;
  c.type = type;
  c.bodyA = a;
  c.bodyB = std::move(b);
  return c;
}

// The stored name follows the type of connection and not the word used, so a "Cord" is named
// "Rope". Every case starts from a fresh scene, which keeps the names free of number suffixes.
TEST(Connections, EveryTypeWordMakesItsConnectionWithItsDefaults) {
  struct Case {
    const char* word;
    JointType type;
    const char* name;
  };
  const Case cases[] = {
      {"spring", JointType::spring, "Spring"},        {"rope", JointType::rope, "Rope"},
      {"Cord", JointType::rope, "Rope"},              {"string", JointType::rope, "Rope"},
      {"rod", JointType::distance, "Rod"},            {"stick", JointType::distance, "Rod"},
      {"bar", JointType::distance, "Rod"},            {"pin", JointType::revolute, "Pin"},
      {"hinge", JointType::revolute, "Pin"},          {"axle", JointType::revolute, "Pin"},
      {"damper", JointType::damper, "Damper"},        {"dashpot", JointType::damper, "Damper"},
      {"bumper", JointType::damper, "Damper"},        {"length actuator", JointType::lengthActuator, "Length Actuator"},
      {"actuator", JointType::lengthActuator, "Length Actuator"},
      {"Piston", JointType::lengthActuator, "Length Actuator"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    SceneModel s = three_bodies();
    Result<Connected> r = connect(s, between(c.word, "Ball", "Block"));
    ASSERT_TRUE(r) << r.error();
    const JointModel& j = s.joints[r->joints[0]];
    EXPECT_EQ(j.type, c.type);
    EXPECT_EQ(j.name, c.name);
    EXPECT_EQ(j.bodyA, s.bodies[0].id);
    EXPECT_EQ(j.bodyB, s.bodies[1].id);
    if (c.type == JointType::revolute) {
      // Anchors are in world coordinates, so a pin has the same point for both bodies even though
      // the block's centre is at x = 2.
      EXPECT_EQ(j.anchorA.x, 0);  // one point: the first body's centre
      EXPECT_EQ(j.anchorB.x, 0);
    } else {
      EXPECT_EQ(j.anchorB.x, 2);
      // With no length given, the rest length is the distance between the centres, from (0, 0) to
      // (2, 0).
      EXPECT_EQ(j.restLength, 2.0f);
    }
    if (c.type == JointType::spring) {
      EXPECT_EQ(j.stiffness, 50.0f);
      EXPECT_EQ(j.damping, 0.0f);
    }
    if (c.type == JointType::damper) EXPECT_EQ(j.damping, 5.0f);
  }
}

// Connects the same plan twice: the second spring gets a numbered name, and its other values come
// through unchanged.
TEST(Connections, NamesAreMadeUniqueAndAGivenLengthIsKept) {
  SceneModel s = three_bodies();
  ConnectionPlan spring = between("spring", "Ball", "Block");
  spring.length = 1.5f;
  spring.stiffness = 200;
  spring.damping = 2;
  spring.breakWhen = "F > 100";
  ASSERT_TRUE(connect(s, spring));
  ASSERT_TRUE(connect(s, spring));
  EXPECT_EQ(s.joints[1].name, "Spring 2");
  // The ends are 2 m apart, but the given length wins over the measured one, so this spring starts
  // out stretched.
  EXPECT_EQ(s.joints[1].restLength, 1.5f);
  EXPECT_EQ(s.joints[1].stiffness, 200.0f);
  EXPECT_EQ(s.joints[1].damping, 2.0f);
  EXPECT_EQ(s.joints[1].breakCondition, "F > 100");
}

// A connection always joins two bodies in the model, so a bare point in the plan needs a marker
// body to hold it. The result lists the index of that new body.
TEST(Connections, APointBAloneHoldsTheFarEndOnANewPivotMarker) {
  SceneModel s = three_bodies();
  ConnectionPlan rope = between("rope", "Ball", std::nullopt);
  rope.pointA = Point{0, 0.5};
  rope.pointB = Point{1, 4};
  Result<Connected> r = connect(s, rope);
  ASSERT_TRUE(r) << r.error();
  ASSERT_EQ(r->bodies.size(), 1u);
  const BodyModel& marker = s.bodies[r->bodies[0]];
  EXPECT_TRUE(is_pivot_marker(marker));
  EXPECT_EQ(marker.transform.position.x, 1);
  EXPECT_EQ(marker.transform.position.y, 4);
  EXPECT_EQ(s.joints[0].bodyB, marker.id);
  // Measured between the given points and not from the ball's centre: from (0, 0.5) to (1, 4) is
  // √(1 + 3.5²), about 3.64 m.
  EXPECT_NEAR(*s.joints[0].restLength, std::hypot(1.0, 3.5), 1e-6);
}

// The wheel's centre has to be given, while its radius falls back to 0.15 m.
TEST(Connections, PulleysTakeTheirWheel) {
  SceneModel s = three_bodies();
  ConnectionPlan pulley = between("pulley", "Ball", "Block");
  pulley.wheel = Point{1, 3};
  Result<Connected> r = connect(s, pulley);
  ASSERT_TRUE(r) << r.error();
  const JointModel& j = s.joints[0];
  EXPECT_EQ(j.type, JointType::pulley);
  EXPECT_EQ(j.pulleyRadius, 0.15f);
  EXPECT_EQ(j.pulleyCenter->x, 1);
}

// Each plan breaks one rule, and the encoded scene must be identical afterwards. This matters most
// where a connection would add bodies as well, such as a marker or the links of a chain.
TEST(Connections, RefusalsLeaveTheSceneAsItWas) {
  struct Case {
    const char* what;
    ConnectionPlan plan;
    const char* message;
  };
  // Changes a copy of the plan, so that a case can be written as a single expression.
  auto with = [](ConnectionPlan c, auto change) {
    change(c);
    return c;
  };
  const Case cases[] = {
      {"unknown type", between("glue", "Ball", "Block"), "Unknown connection 'glue': use spring, rope, rod, pin, damper or pulley."},
      {"unknown body", between("rope", "Nobody", "Block"), "There is no body named 'Nobody'."},
      {"same body", between("rope", "Ball", "Ball"), "A connection needs two different bodies."},
      {"no far end", between("spring", "Ball", std::nullopt), "Give body_b, or point_b for a fixed point."},
      {"ends together", with(between("rod", "Ball", "Block"), [](ConnectionPlan& c) { c.pointA = c.pointB = Point{1, 1}; }),
       "The two ends are at the same point: give a length, or other points."},
      {"pulley to the ground", with(between("pulley", "Ball", std::nullopt), [](ConnectionPlan& c) { c.pointB = Point{0, 1}; }),
       "A pulley joins two bodies: give body_b."},
      {"pulley on one body", between("pulley", "Ball", "Ball"), "A pulley needs two different bodies, at least one of them moving."},
      {"pulley without a wheel", between("pulley", "Ball", "Block"), "A pulley needs a wheel: give wheel [x, y]."},
      {"bad break", with(between("rope", "Ball", "Block"), [](ConnectionPlan& c) { c.breakWhen = "F >"; }),
       "break_when cannot be read: The formula ends too soon"},
      {"negative stiffness", with(between("spring", "Ball", "Block"), [](ConnectionPlan& c) { c.stiffness = -1; }),
       "stiffness must be zero or more, at most 1e12."},
      {"zero length", with(between("rope", "Ball", "Block"), [](ConnectionPlan& c) { c.length = 0; }), "length must be positive."},
      {"far point", with(between("rope", "Ball", std::nullopt), [](ConnectionPlan& c) { c.pointB = Point{0, 1e13}; }),
       "point_b must lie between -1e12 and 1e12 m."},
      {"chain on one body", between("chain", "Ball", "Ball"), "A chain needs two different bodies."},
      {"chain ends together", with(between("chain", "Ball", "Block"), [](ConnectionPlan& c) { c.pointA = c.pointB = Point{1, 1}; }),
       "The two ends of a chain must be apart."},
      {"short chain", with(between("chain", "Ball", "Block"), [](ConnectionPlan& c) { c.length = 1; }),
       "A chain cannot be shorter than the distance between its ends."},
      {"too many links", with(between("chain", "Ball", "Block"), [](ConnectionPlan& c) { c.link = 0.001f; }),
       "At most 200 links: make them longer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneModel s = three_bodies();
    const std::string before = encode_scene(s);
    Result<Connected> r = connect(s, c.plan);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.message);
    EXPECT_EQ(encode_scene(s), before);
  }
  // The ceiling is fixed already; fixing the ball too leaves the pulley with no moving body,
  // although the two are different.
  SceneModel fixedPair = three_bodies();
  fixedPair.bodies[0].type = BodyType::staticBody;
  EXPECT_EQ(connect(fixedPair, between("pulley", "Ball", "Ceiling")).error(),
            "A pulley needs two different bodies, at least one of them moving.");
}

// A chain without a given length is made 15% longer than the gap, so it hangs as a V with its bend
// in the middle. Links are bodies in their own right, joined to each other and to the two ends.
TEST(Chains, HangInTwoHalvesOfLinksPinnedByName) {
  SceneModel s = three_bodies();
  ConnectionPlan chain = between("chain", "Ball", "Block");
  Result<Connected> r = connect(s, chain);
  ASSERT_TRUE(r) << r.error();
  ASSERT_TRUE(r->chain);
  // L = 1.15 × 2 = 2.3 m; links of min(L/6, 0.15) = 0.15 m; the path is two
  // halves of 1.15 m: n = round(2.3 / 0.15) = 15.
  EXPECT_EQ(r->chain->links, 15u);
  // Links are named by the chain's number and then their place, counted from 1 at the first body.
  EXPECT_EQ(r->chain->first, "Chain1_1");
  EXPECT_EQ(r->chain->last, "Chain1_15");
  EXPECT_NEAR(r->chain->length, 2.3, 1e-9);
  // The product is 2.3 kg; the tolerance allows for the bend, where a link cuts the corner.
  EXPECT_NEAR(r->chain->mass, 2.3 * 0.04 * 25, 0.03);  // chords: the link at the bend is shorter
  // 14 joints between the 15 links, and one at each end.
  EXPECT_EQ(r->joints.size(), 16u);
  // The literal is split after the dash because a hex escape takes in every hex digit that
  // follows, and both "1" and "B" are hex digits.
  EXPECT_EQ(s.joints.front().name, "Chain1_A\xE2\x80\x93" "1");
  EXPECT_EQ(s.joints[1].name, "Chain1_1\xE2\x80\x93" "2");
  EXPECT_EQ(s.joints.back().name, "Chain1_15\xE2\x80\x93" "B");
  // It sags: the middle link lies below the line between the ends.
  EXPECT_LT(s.bodies[3 + 7].transform.position.y, -0.5);
  // The chain relay of moved bodies follows it from either end.
  EXPECT_EQ(chains_held_by(s, 0).size(), 1u);
  // The block holds the last link, so the chain is found from this end too.
  EXPECT_EQ(chains_held_by(s, 1).size(), 1u);
  // A second chain takes the next free prefix.
  Result<Connected> again = connect(s, chain);
  ASSERT_TRUE(again);
  // The same plan is accepted again, because the names of the new links avoid those already in the
  // scene.
  EXPECT_EQ(again->chain->first, "Chain2_1");
}

// At exactly the distance between its ends a chain has no slack, so it is the shortest one
// accepted. Here the far end is a point, which adds a marker body ahead of the links.
TEST(Chains, ATautChainRunsStraightAndACeilingPointHangsIt) {
  SceneModel s = three_bodies();
  ConnectionPlan chain = between("chain", "Ball", std::nullopt);
  chain.pointB = Point{0, 2};
  chain.length = 2;
  chain.link = 0.5f;
  Result<Connected> r = connect(s, chain);
  ASSERT_TRUE(r) << r.error();
  // 2 m in links of 0.5 m.
  EXPECT_EQ(r->chain->links, 4u);
  EXPECT_TRUE(is_pivot_marker(s.bodies[r->bodies[0]]));
  // Starts at 1 because entry 0 of the result's bodies is the marker; the links follow in entries
  // 1 to 4.
  for (std::size_t k = 1; k <= 4; ++k) {
    EXPECT_NEAR(s.bodies[r->bodies[k]].transform.position.x, 0, 1e-6);
    // With no bend to cut short, each link keeps its full length, which is stored as the shape's
    // width.
    EXPECT_NEAR(s.bodies[r->bodies[k]].shape.width, 0.5, 1e-6);
  }
}

}  // namespace
}  // namespace lab
