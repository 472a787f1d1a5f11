#include <gtest/gtest.h>

#include <cmath>

#include "lab/apply_scene.h"
#include "core/world/build_world.h"
#include "lab/lab_clock.h"
#include "core/world/stepping.h"
#include "world_test_scenes.h"

namespace lab {
namespace {

SceneModel falling(std::optional<std::string> stop) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(test::body("Ball", test::circle(0.1f), 0, 0));
  s.worldSettings.stopCondition = std::move(stop);
  return s;
}

// "t >= 2" fires in the call in which t first reaches 2; the call's other
// ticks are skipped, and later calls do not fire while it stays true.
TEST(WorldStop, ConditionFiresOnceWhenItBecomesTrue) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, falling("t >= 2")), kApplied);
  EXPECT_FALSE(step(lab, 239));
  EXPECT_LT(fill_state(lab)[0], 2);
  EXPECT_TRUE(step(lab, 5));
  const double stoppedAt = fill_state(lab)[0];
  EXPECT_GE(stoppedAt, 2);
  EXPECT_LT(stoppedAt, 2 + 1.5 / 960);  // the sub-step in which it became true
  EXPECT_EQ(lab.adapter->accumulatedTime, 0);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(step(lab, 1));
  EXPECT_GT(fill_state(lab)[0], stoppedAt);  // later calls keep stepping
}

TEST(WorldStop, ConditionOnABodyAndNumbersThatHold) {
  struct Case {
    const char* condition;
    double time;  // when it first holds; NaN: never
  } cases[] = {
      {"Ball.y < -1.25", std::sqrt(2 * 1.25 / 9.81f)},  // free fall through 1.25 m
      {"t - 1", 0},                                      // non-zero at once
      {"1/0", NAN},                                      // not finite: never holds
      {"t >=", NAN},                                     // does not read: no stop condition
      {"Nobody.y < 0", NAN},                             // an unknown body reads NaN
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    Lab lab;
    ASSERT_EQ(apply_scene(lab, falling(c.condition)), kApplied);
    bool stopped = false;
    for (int i = 0; i < 120 && !stopped; ++i) stopped = step(lab, 1);
    EXPECT_EQ(stopped, !std::isnan(c.time));
    if (stopped) EXPECT_NEAR(fill_state(lab)[0], c.time, 1.5 / 960);
  }
}

// Formulas read SI: with a time unit of 0.1 s, "t >= 0.5" holds after five
// time units.
TEST(WorldStop, ConditionReadsSecondsUnderAUnitScale) {
  Lab lab;
  SceneModel s = falling("t >= 0.5");
  s.worldSettings.unitScale = UnitScale{1, 0.1, 1};
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  bool stopped = false;
  int ticks = 0;
  while (!stopped && ticks < 2000) stopped = step(lab, 1), ++ticks;
  EXPECT_TRUE(stopped);
  EXPECT_NEAR(fill_state(lab)[0], 5, 1.5 / 960);
}

// The maximum duration ends the run once, in the sub-step that reaches it
// (in seconds, so after five time units of 0.1 s); later calls go on.
TEST(WorldStop, MaximumDurationEndsTheRunOnce) {
  struct Case {
    double maxDuration;
    double timeUnit;
    double stopsAt;  // scene time units; NaN: never
  } cases[] = {{1, 1, 1}, {0.5, 0.1, 5}, {1.0001, 1, 1 + 1.0 / 960}, {0, 1, NAN}, {-1, 1, NAN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxDuration << " s, time unit " << c.timeUnit);
    Lab lab;
    SceneModel s = falling(std::nullopt);
    s.worldSettings.maxDuration = c.maxDuration;
    if (c.timeUnit != 1) s.worldSettings.unitScale = UnitScale{1, c.timeUnit, 1};
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    EXPECT_EQ(step(lab, 1000), !std::isnan(c.stopsAt));
    if (std::isnan(c.stopsAt)) continue;
    EXPECT_NEAR(fill_state(lab)[0], c.stopsAt, 1e-9);
    EXPECT_FALSE(step(lab, 10));
    EXPECT_GT(fill_state(lab)[0], c.stopsAt);
  }
}

// A run off screen never takes the stop requests; the ticks after a stop
// still run all their sub-steps.
TEST(WorldStop, AStopNobodyTookDoesNotShortenLaterTicks) {
  BuiltWorld built = build_world(falling("t >= 0.005"));
  ASSERT_FALSE(built.error);
  Box2DAdapter& a = *built.adapter;
  EXPECT_EQ(run_tick(a, 1), 5);  // stopped in its fifth sub-step
  EXPECT_EQ(run_tick(a, 1), 8);
  EXPECT_EQ(run_tick(a, 1), 8);
}

}  // namespace
}  // namespace lab
