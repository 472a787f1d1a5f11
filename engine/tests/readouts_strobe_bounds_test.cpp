#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/json/parse.h"
#include "lab/readouts/motion_bounds.h"
#include "lab/readouts/series.h"
#include "lab/readouts/shown_state.h"
#include "lab/readouts/strobe.h"
#include "core/support/limits.h"
#include "readouts_test_lab.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;

SceneModel falling_ball() {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("ball", circle(0.1f), 0, 10));
  s.bodies.push_back(body("still", circle(0.1f), 3, 0, BodyType::staticBody));
  return s;
}

TEST(ReadoutStrobe, ImagesAtEveryIntervalAndInReview) {
  Lab lab = test::run(falling_ball(), 120);
  const auto images = strobe_images(lab, 0, 0.1, -1);
  ASSERT_EQ(images.size(), 3u * 11);  // t = 0, 0.1, ..., 1
  EXPECT_EQ(images[1], 10);
  EXPECT_NEAR(images[3 * 5 + 1], 10 - 0.5 * 9.81 * 0.25, 0.01);
  EXPECT_EQ(strobe_images(lab, 0, 0, -1), images);  // not positive: 0.1 s
  // Seen from itself the ball stands still: one image.
  EXPECT_EQ(strobe_images(lab, 0, 0.1, 0).size(), 3u);
  // A body at rest gives one image.
  EXPECT_EQ(strobe_images(lab, 1, 0.1, -1).size(), 3u);
  review(lab, 0.5);
  EXPECT_EQ(strobe_images(lab, 0, 0.1, -1).size(), 3u * 6);
  EXPECT_TRUE(strobe_images(lab, 2, 0.1, -1).empty());
  EXPECT_TRUE(strobe_images(lab, -1, 0.1, -1).empty());
  // At most the last 40 images.
  review(lab, -1);
  EXPECT_EQ(strobe_images(lab, 0, 0.01, -1).size(), 3u * 40);
}

TEST(ReadoutMotionBounds, RecordedRunOrOffScreenRun) {
  SceneModel onlyStatic = test::empty_scene();
  onlyStatic.bodies.push_back(test::ground());
  EXPECT_EQ(motion_bounds_json(test::applied(onlyStatic), 1), "[]");

  // At time 0 the bounds come from a run of a copy; the page's world stays put.
  Lab lab = test::applied(falling_ball());
  const Json ahead = *parse_json(motion_bounds_json(lab, 1));
  EXPECT_EQ(lab.snapshot->physicsTime, 0);
  ASSERT_EQ(ahead.size(), 4u);
  EXPECT_NEAR(ahead[0].get<double>(), -0.1, 1e-6);
  EXPECT_NEAR(ahead[3].get<double>(), 10.1, 1e-6);
  EXPECT_NEAR(ahead[1].get<double>(), 10 - 0.5 * 9.81 - 0.1, 0.01);
  // No run at all for a NaN or negative duration: the start positions.
  for (double d : {std::numeric_limits<double>::quiet_NaN(), -3.0}) {
    EXPECT_NEAR(parse_json(motion_bounds_json(lab, d))->at(1).get<double>(), 9.9, 1e-6);
  }
  // Once the run has moved, the recording gives the same extent.
  step(lab, 120);
  const Json recorded = *parse_json(motion_bounds_json(lab, 99));
  EXPECT_NEAR(recorded[1].get<double>(), ahead[1].get<double>(), 1e-5);
}

TEST(ReadoutMotionBounds, DurationsAreClampedNeverCast) {
  struct Case {
    double duration;
    int ticks;
  } cases[] = {{1, 120},
               {0.004, 0},
               {-1, 0},
               {std::numeric_limits<double>::quiet_NaN(), 0},
               {std::numeric_limits<double>::infinity(), limits::kMaxOffscreenTicks},
               {1e300, limits::kMaxOffscreenTicks},
               {-std::numeric_limits<double>::infinity(), 0}};
  for (const Case& c : cases) EXPECT_EQ(motion_bound_ticks(c.duration), c.ticks) << c.duration;
}

TEST(ReadoutRecording, TracesAndHistoryStayWithinTheirCapacity) {
  Lab lab = test::applied(falling_ball());
  lab.recording.traceCapacity = 64;
  lab.recording.historyCapacity = 50;
  step(lab, 300);
  EXPECT_LT(lab.recording.bodyTraces[0].size(), 64u);
  EXPECT_LT(lab.recording.history.size(), 50u);
  EXPECT_NEAR(lab.recording.bodyTraces[0].back().t, 2.5, 1e-9);
  EXPECT_NEAR(lab.recording.history.back().physicsTime, 2.5, 1e-9);
  // The default shares keep the documented budgets for any scene size.
  SceneModel crowded = test::empty_scene();
  for (int i = 0; i < 400; ++i) crowded.bodies.push_back(body("b" + std::to_string(i), circle(0.1f), float(i), 0));
  Lab big = test::applied(crowded);
  EXPECT_LE(big.recording.traceCapacity * 400, limits::kMaxTraceSamples);
  EXPECT_LE(big.recording.historyCapacity * 400, limits::kMaxHistoryEntries);
  EXPECT_EQ(lab.recording.bodyTraces.size(), 2u);
  // Applying a scene clears the recording and records time 0 again.
  ASSERT_EQ(reset_scene(lab), kApplied);
  EXPECT_EQ(lab.recording.bodyTraces[0].size(), 1u);
  EXPECT_EQ(lab.recording.history.size(), 1u);
  EXPECT_EQ(lab.recording.recordedFrames, 1);
}

TEST(ReadoutRecording, FirstContactOfAFallingBox) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(test::ground());
  s.bodies.push_back(body("box", box(0.2f, 0.2f), 0, 1.1f));
  Lab lab = test::run(s, 120);
  ASSERT_TRUE(lab.recording.firstContacts[1]);
  // It falls 1 m: about √(2/g) ≈ 0.45 s; the ground never gets an entry.
  EXPECT_NEAR(*lab.recording.firstContacts[1], std::sqrt(2 / 9.81), 1.0 / 120);
  EXPECT_FALSE(lab.recording.firstContacts[0]);
}

}  // namespace
}  // namespace lab

namespace lab {
namespace {

// With a unit scale the recording is in scene units: a ball thrown at
// 2000 m/s across a scene of kilometres reads 2 scene units per second, and
// the default strobe interval is 0.1 s in scene time.
TEST(ReadoutUnitScale, SamplesAndStrobeInSceneUnits) {
  SceneModel s = test::empty_scene({0, 0});
  s.worldSettings.unitScale = UnitScale{1000, 1, 1};
  BodyModel ball = body("ball", circle(100), 0, 0);
  ball.velocity = {2000, 0};
  s.bodies.push_back(ball);
  s.viewSettings.measuringAxes = MeasuringAxes{{1000, 0}, 0};
  Lab lab = test::run(s, 120);
  const BodyTraceSample& last = lab.recording.bodyTraces[0].back();
  EXPECT_NEAR(last.velocity.x, 2, 1e-6);
  EXPECT_NEAR(last.position.x, 2, 1e-5);
  EXPECT_EQ(strobe_images(lab, 0, 0, -1).size(), 3u * 11);
  // The axes origin comes from the document in metres: 1 scene unit.
  const std::vector<double> x = body_series(lab, 0, 0, 1, 0);
  EXPECT_NEAR(x[2], -1, 1e-6);
}

}  // namespace
}  // namespace lab
