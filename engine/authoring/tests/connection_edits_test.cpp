// What moving a connection end, laying a loose connection and carrying a
// body do to the scene: the parts the previews of the exports never show.
#include <gtest/gtest.h>

#include "authoring/connections/carrying.h"
#include "authoring/connections/end_rule.h"
#include "authoring/connections/loose_connection.h"
#include "authoring/connections/pivot_marker.h"
#include "test_bodies.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;
using test::joint;
using test::rigging;

const BodyModel* find(const SceneModel& s, const UniqueID& id) {
  for (const BodyModel& b : s.bodies) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

TEST(ConnectionEnds, AnEndOnNoBodyHangsOnAMarkerThatGoesWhenTheEndLeaves) {
  SceneModel s = rigging();
  const std::optional<EndPlacement> away = place_connection_end(s, 0, 1, {8, 0}, kDefaultEndTolerance);
  ASSERT_TRUE(away && !away->body);
  move_connection_end(s, 0, 1, *away);
  ASSERT_EQ(s.bodies.size(), 4u);
  const BodyModel& marker = s.bodies.back();
  EXPECT_TRUE(is_pivot_marker(marker));
  EXPECT_EQ(marker.name, "Pivot");
  EXPECT_FLOAT_EQ(marker.shape.radius, 0.08f);
  EXPECT_TRUE(marker.fixedRotation);
  EXPECT_FLOAT_EQ(marker.material.restitution, 0.5f);
  EXPECT_FLOAT_EQ(marker.style.fillColor.red, 0.3f);
  EXPECT_EQ(s.joints[0].bodyB, marker.id);
  EXPECT_FLOAT_EQ(s.joints[0].anchorB.x, 8);
  EXPECT_NE(s.metadata.modifiedAt, Date{0});

  // Back onto the ball: the marker no connection uses is removed.
  const std::optional<EndPlacement> back = place_connection_end(s, 0, 1, {3, 2}, kDefaultEndTolerance);
  ASSERT_TRUE(back && back->body == 2u);
  move_connection_end(s, 0, 1, *back);
  EXPECT_EQ(s.bodies.size(), 3u);
  EXPECT_EQ(s.joints[0].bodyB, "ball");
}

TEST(ConnectionEnds, RopesOnlyLengthenRodsTakeTheNewLength) {
  SceneModel s = rigging();
  const float ropeBefore = 2.25f;
  move_connection_end(s, 0, 1, {{0, 4}, 1});  // closer to the ceiling
  EXPECT_FLOAT_EQ(*s.joints[0].restLength, ropeBefore);
  move_connection_end(s, 0, 1, {{0, 1}, 1});  // further
  EXPECT_FLOAT_EQ(*s.joints[0].restLength, 3.75f);
  move_connection_end(s, 1, 1, {{3.5f, 2}, 2});
  EXPECT_FLOAT_EQ(*s.joints[1].restLength, 3);
  s.joints[1].type = JointType::spring;
  s.joints[1].restLength = 1;
  move_connection_end(s, 1, 1, {{2.5f, 2}, 2});
  EXPECT_FLOAT_EQ(*s.joints[1].restLength, 1);
}

TEST(ConnectionEnds, MarkersWithACharge) {
  SceneModel s = rigging();
  BodyModel charged = make_pivot_marker({5, 5}), plain = make_pivot_marker({6, 6});
  charged.charge = 1e-6f;
  s.bodies.push_back(charged);
  s.bodies.push_back(plain);
  EXPECT_NE(charged.id, plain.id);
  EXPECT_EQ(remove_unused_pivot_markers(s), 1u);
  EXPECT_TRUE(find(s, charged.id));
  EXPECT_FALSE(find(s, plain.id));
}

TEST(ConnectionEnds, PivotMarkersAreFixedCirclesThatTouchNothing) {
  BodyModel m = make_pivot_marker({0, 0});
  EXPECT_TRUE(is_pivot_marker(m));
  m.type = BodyType::dynamicBody;
  EXPECT_FALSE(is_pivot_marker(m));
  m = make_pivot_marker({0, 0});
  m.isSensor = false;
  EXPECT_FALSE(is_pivot_marker(m));
  m = make_pivot_marker({0, 0});
  m.shape = box(0.1f, 0.1f);
  EXPECT_FALSE(is_pivot_marker(m));
  // A large fixed sensor circle is a zone of the user's, kept when unused.
  SceneModel s = new_scene();
  s.bodies = {body("zone", circle(1), 0, 0, BodyType::staticBody)};
  s.bodies[0].isSensor = true;
  EXPECT_FALSE(is_pivot_marker(s.bodies[0]));
  EXPECT_EQ(remove_unused_pivot_markers(s), 0u);
}

// A marker nobody uses before the crate: placing the first end removes it,
// and the second end must still find the body it was placed on.
TEST(LooseConnections, EndsKeepTheirBodiesWhenUnusedMarkersGo) {
  SceneModel s = rigging();
  s.bodies.insert(s.bodies.begin(), make_pivot_marker({-8, 0}));
  const std::optional<LooseEnds> ends = place_loose_ends(s, JointType::rope, {0, 2}, {3, 2}, kDefaultEndTolerance);
  ASSERT_TRUE(ends);
  EXPECT_EQ(ends->first.body, 2u);
  EXPECT_EQ(ends->second.body, 3u);
  JointModel rope = joint("loose", JointType::rope, "", "", {}, {});
  add_loose_connection(s, rope, {0, 2}, {3, 2}, *ends);
  ASSERT_EQ(s.bodies.size(), 3u);
  EXPECT_EQ(s.joints.back().bodyA, "crate");
  EXPECT_EQ(s.joints.back().bodyB, "ball");
  EXPECT_FLOAT_EQ(*s.joints.back().restLength, 3);
}

TEST(LooseConnections, OnlyTheTypesThatCanLieAlone) {
  const SceneModel s = rigging();
  for (JointType t : {JointType::spring, JointType::rope, JointType::distance, JointType::damper, JointType::lengthActuator})
    EXPECT_TRUE(place_loose_ends(s, t, {8, 0}, {9, 0}, 0.1));
  for (JointType t : {JointType::revolute, JointType::separator, JointType::pulley, JointType::weld})
    EXPECT_FALSE(place_loose_ends(s, t, {8, 0}, {9, 0}, 0.1));
}

TEST(Carrying, TheMoveCarriesForcesAnchorsMarkersAndStretchedLinks) {
  SceneModel s = rigging();
  BodyModel marker = make_pivot_marker({0.5f, 1.5f});
  s.bodies.push_back(marker);
  s.joints.push_back(joint("pin", JointType::revolute, "crate", marker.id, {0.5f, 1.5f}, {0.5f, 1.5f}));
  ForceModel push;
  push.body = "crate";
  push.point = {-0.5f, 2};
  s.forces.push_back(push);
  const Pose to{{1, 2}, M_PI / 2};
  const Carry carry = plan_carry(s, 1, to);
  apply_carry(s, 1, to, carry);
  EXPECT_FLOAT_EQ(s.bodies[1].transform.position.x, 1);
  EXPECT_FLOAT_EQ(s.bodies[1].transform.angle, float(M_PI / 2));
  // (-0.5, 0) from the centre turns to (0, -0.5).
  EXPECT_NEAR(s.forces[0].point.x, 1, 1e-6);
  EXPECT_NEAR(s.forces[0].point.y, 1.5, 1e-6);
  // The rope's end on the crate, (0, 0.5) from its centre, turns to (-0.5, 0).
  EXPECT_NEAR(s.joints[0].anchorB.x, 0.5, 1e-6);
  EXPECT_NEAR(s.joints[0].anchorB.y, 2, 1e-6);
  EXPECT_FLOAT_EQ(s.joints[0].anchorA.y, 4.75f);
  // The pin and its marker: (0.5, -0.5) turns to (0.5, 0.5).
  EXPECT_NEAR(s.bodies[3].transform.position.x, 1.5, 1e-6);
  EXPECT_NEAR(s.bodies[3].transform.position.y, 2.5, 1e-6);
  EXPECT_NEAR(s.joints[2].anchorA.x, 1.5, 1e-6);
  EXPECT_NEAR(s.joints[2].anchorB.y, 2.5, 1e-6);
}

TEST(Carrying, AStretchedChainsLinksGrowBetweenTheirPins) {
  SceneModel s = new_scene();
  s.bodies = {body("crate", box(1, 1), 0, 0), body("post", box(0.2f, 0.2f), 0, 2, BodyType::staticBody)};
  for (int k = 1; k <= 3; ++k) {
    BodyModel link = body("C_" + std::to_string(k), box(0.5f, 0.04f), 0, 0.25f + 0.5f * k);
    link.transform.angle = float(M_PI / 2);
    s.bodies.push_back(link);
  }
  s.joints = {joint("C_A\u20131", JointType::revolute, "crate", "C_1", {0, 0.5f}, {0, 0.5f}),
              joint("C_1\u20132", JointType::revolute, "C_1", "C_2", {0, 1}, {0, 1}),
              joint("C_2\u20133", JointType::revolute, "C_2", "C_3", {0, 1.5f}, {0, 1.5f}),
              joint("C_3\u2013B", JointType::revolute, "C_3", "post", {0, 2}, {0, 2})};
  const Pose to{{0, -0.5}, 0};
  apply_carry(s, 0, to, plan_carry(s, 0, to));
  // 2 m between the ends for 1.5 m of chain.
  for (int k = 2; k <= 4; ++k) EXPECT_NEAR(s.bodies[std::size_t(k)].shape.width, 2.0 / 3, 1e-6);
  EXPECT_NEAR(s.joints[1].anchorA.y, 2.0 / 3, 1e-6);
  EXPECT_FLOAT_EQ(s.joints[3].anchorA.y, 2);  // the far end stays

  // A link renamed by hand breaks the row: nothing is laid.
  s.bodies[3].name = "Middle";
  EXPECT_TRUE(plan_carry(s, 0, {{0, 0}, 0}).bodies.empty());
}

}  // namespace
}  // namespace lab
