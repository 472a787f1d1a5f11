// The bullet rule on small Box2D worlds: who is a bullet before a sub-step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/world/bullet_rule.h"

namespace lab {
namespace {

constexpr double kStep = 1.0 / 960;

// Bodies are kept in the order they were added, so an index into `rule.reach` is the position of
// the add() call. The b2World owns them; the pointers are good only while this struct lives.
struct World {
  b2World world{b2Vec2(0, 0)};
  std::vector<b2Body*> bodies;

  // Box2D clones the shape in CreateFixture, so passing a temporary is fine.
  b2Body* add(const b2Shape& shape, b2BodyType type = b2_dynamicBody, bool sensor = false) {
    b2BodyDef def;
    def.type = type;
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.isSensor = sensor;
    body->CreateFixture(&fixture);
    bodies.push_back(body);
    return body;
  }
};

b2PolygonShape box(float width, float height) {
  b2PolygonShape s;
  s.SetAsBox(width / 2, height / 2);
  return s;
}

b2CircleShape circle(float radius) {
  b2CircleShape s;
  s.m_radius = radius;
  return s;
}

TEST(BulletRule, TheThinnestDynamicBodySetsHowFarABodyMayMove) {
  World w;
  w.add(box(40, 0.001f), b2_staticBody);               // always swept: does not count
  w.add(circle(0.001f), b2_dynamicBody, true);         // a sensor is never swept: does not count
  w.add(box(0.5f, 0.1f));                              // 0.1 thick, with its skin 0.104
  w.add(circle(0.2f));
  const BulletRule rule = bullet_rule(w.bodies);
  // Half the skinned thickness less the slop is the depth that counts, and a body may cover half
  // of that in one sub-step.
  EXPECT_FLOAT_EQ(rule.travelLimit, (0.104f / 2 - b2_linearSlop) / 2);
  EXPECT_NEAR(rule.reach[2], b2Vec2(0.25f, 0.05f).Length() + b2_polygonRadius, 1e-6);
  EXPECT_FLOAT_EQ(rule.reach[3], 0.2f);
}

TEST(BulletRule, ABodyIsABulletOnlyWhileItMovesFarInOneSubStep) {
  World w;
  b2Body* rod = w.add(box(1, 0.1f));
  b2Body* ball = w.add(circle(0.2f));
  b2Body* wall = w.add(box(1, 1), b2_kinematicBody);
  const BulletRule rule = bullet_rule(w.bodies);
  // The rod is the thinnest body here (0.1 against the ball's 0.4), so it sets the limit for the
  // ball.
  const float limitSpeed = static_cast<float>(rule.travelLimit / kStep);
  struct Case {
    const char* what;
    b2Vec2 velocity;
    float turning;
    bool ballIsBullet;
  };
  // The spinning case turns at 1.01 · limitSpeed / 0.2, which gives the rim of the 0.2 ball a
  // speed just over the limit. Both velocities are set for each case, so no motion carries over.
  const Case cases[] = {
      {"at rest", b2Vec2_zero, 0, false},
      {"just under the limit", b2Vec2(0.99f * limitSpeed, 0), 0, false},
      {"just over it", b2Vec2(0, -1.01f * limitSpeed), 0, true},
      {"spinning fast in place", b2Vec2_zero, 1.01f * limitSpeed / 0.2f, true},
      {"not a finite speed", b2Vec2(INFINITY, 0), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ball->SetLinearVelocity(c.velocity);
    ball->SetAngularVelocity(c.turning);
    // This is about 1.04 length units per sub-step, far enough that only the body's type can keep
    // the flag off.
    wall->SetLinearVelocity(b2Vec2(1000, 0));
    mark_bullets(rule, w.bodies, kStep);
    EXPECT_EQ(ball->IsBullet(), c.ballIsBullet);
    EXPECT_FALSE(rod->IsBullet());
    EXPECT_FALSE(wall->IsBullet());  // kinematic bodies are swept anyway
  }
}

}  // namespace
}  // namespace lab
