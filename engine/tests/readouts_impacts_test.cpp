// Impact records: when and how fast a body met another, and the first
// contacts the recording takes from them.
#include <gtest/gtest.h>

#include <cmath>

#include "readouts_test_lab.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;

struct DropCase {
  const char* name;
  float height;  // of the ball's lowest point above the ground
};

// A ball of radius 0.1 dropped onto the ground meets it after falling the
// height less the polygon skin Box2D keeps around the ground (0.01 m):
// t = √(2d/g), v = √(2gd). The step's integration lags the parabola by
// g·h·t/2 (≈ 2 mm at these heights), about 0.5 ms of time; 1 ms and 0.5 %
// of the speed cover it.
class ReadoutImpacts : public ::testing::TestWithParam<DropCase> {};

TEST_P(ReadoutImpacts, ABallDroppedOnTheGroundHitsItWhenAndAsFastAsItFell) {
  const DropCase& c = GetParam();
  SceneModel s = test::empty_scene();
  s.bodies.push_back(test::ground());
  s.bodies.push_back(body("ball", circle(0.1f), 0, c.height + 0.1f));
  s.bodies[1].material.restitution = 0;
  const double d = double(c.height) - b2_polygonRadius;
  const double g = 9.81, t = std::sqrt(2 * d / g), v = std::sqrt(2 * g * d);
  Lab lab = test::run(s, int(std::ceil(t * 120)) + 12);
  ASSERT_TRUE(lab.snapshot);
  const BodySnapshot& ball = lab.snapshot->bodies[1];
  ASSERT_TRUE(ball.lastImpact);
  const ImpactRecord& r = *ball.lastImpact;
  EXPECT_NEAR(r.time, t, 0.001);
  EXPECT_NEAR(r.speed / v, 1.0, 0.005);
  EXPECT_EQ(r.otherBody, 0);
  EXPECT_NEAR(r.velocityBefore.y / -v, 1.0, 0.005);
  EXPECT_NEAR(r.velocityAfter.y, 0.0, 0.05);  // no bounce
  // The ground has the same record from its side but, not being dynamic, no
  // first contact; the ball's is the moment of touch, not a sample time.
  ASSERT_TRUE(lab.snapshot->bodies[0].lastImpact);
  EXPECT_EQ(lab.snapshot->bodies[0].lastImpact->otherBody, 1);
  ASSERT_TRUE(lab.recording.firstContacts[1]);
  EXPECT_DOUBLE_EQ(*lab.recording.firstContacts[1], r.time);
  EXPECT_FALSE(lab.recording.firstContacts[0]);
}

INSTANTIATE_TEST_SUITE_P(Heights, ReadoutImpacts,
                         ::testing::Values(DropCase{"low", 0.2f}, DropCase{"one_metre", 1.0f},
                                           DropCase{"high", 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without gravity a ball at 2 m/s meets a wall 0.5 m away after 0.25 s at
// 2 m/s; the first contact keeps that time although the ball bounces away.
// The contact is found a sub-step late at most and timed back to the touch.
TEST(ReadoutImpact, AHeadOnHitIsTimedBackToTheTouch) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(body("ball", circle(0.1f), 0, 0));
  s.bodies[0].velocity = {2, 0};
  s.bodies[0].material.restitution = 1;
  s.bodies.push_back(body("wall", box(0.2f, 2), 0.7f, 0, BodyType::staticBody));
  Lab lab = test::run(s, 60);
  const BodySnapshot& ball = lab.snapshot->bodies[0];
  ASSERT_TRUE(ball.lastImpact);
  const double t = (0.5 - b2_polygonRadius) / 2;
  EXPECT_NEAR(ball.lastImpact->time, t, 0.0005);
  EXPECT_NEAR(ball.lastImpact->speed, 2.0, 0.01);
  EXPECT_EQ(ball.lastImpact->otherBody, 1);
  EXPECT_LT(ball.lastImpact->velocityAfter.x, -1.9f);
  EXPECT_DOUBLE_EQ(*lab.recording.firstContacts[0], ball.lastImpact->time);
}

// Bodies that only pass each other's sensors, or never meet, make no record.
TEST(ReadoutImpact, NoRecordWithoutAnApproachingSolidContact) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(body("ball", circle(0.1f), 0, 0));
  s.bodies[0].velocity = {2, 0};
  s.bodies.push_back(body("ghost", box(0.2f, 2), 0.5f, 0, BodyType::staticBody));
  s.bodies[1].isSensor = true;
  s.bodies.push_back(body("far", circle(0.1f), 0, 5));
  Lab lab = test::run(s, 60);
  for (const BodySnapshot& b : lab.snapshot->bodies) EXPECT_FALSE(b.lastImpact) << b.id.str();
  EXPECT_FALSE(lab.recording.firstContacts[0]);
}

}  // namespace
}  // namespace lab
