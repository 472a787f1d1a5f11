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

// Whether the times of a record are evenly spaced (within the rounding of
// the summed sub-steps).
template <typename T, typename TimeOf>
bool evenly_spaced(const std::vector<T>& records, TimeOf timeOf) {
  if (records.size() < 3) return true;
  const double step = timeOf(records[1]) - timeOf(records[0]);
  for (std::size_t i = 2; i < records.size(); ++i) {
    if (std::fabs(timeOf(records[i]) - timeOf(records[i - 1]) - step) > 1e-9) return false;
  }
  return true;
}

// Past their capacities the traces and the history are thinned evenly: a
// long run keeps its start, the series fetched in pages as the page fetches
// them (again from 0 when the total shrinks) equal the series read whole,
// and the reference body's shift is still taken from t = 0.
TEST(ReadoutRecording, LongRunsAreThinnedEvenlyAndKeepTheirStart) {
  SceneModel s = falling_ball();
  BodyModel mover = body("mover", circle(0.1f), 5, 0);
  mover.gravityScale = 0;
  mover.velocity = {1, 0};
  s.bodies.push_back(mover);
  s.viewSettings.referenceBodyID = "mover";
  Lab lab = test::applied(s);
  reset_recording(lab.recording, lab.adapter->currentScene, RecordingCapacity{64, 50});
  record_snapshot(lab.recording, *lab.adapter, lab.snapshot);
  std::vector<double> page;  // (t, x) pairs as the page holds them
  auto fetch = [&] {
    std::vector<double> values = body_series(lab, 0, kTime, kPosX, int(page.size() / 2));
    if (values[0] < double(page.size() / 2)) {
      page.clear();
      values = body_series(lab, 0, kTime, kPosX, 0);
    }
    page.insert(page.end(), values.begin() + 1, values.end());
  };
  for (int tick = 0; tick < 300; ++tick) {
    step(lab, 1);
    if (tick % 7 == 0) fetch();
  }
  fetch();
  const Trace& trace = lab.recording.bodyTraces[0];
  EXPECT_LT(trace.size(), 64u);
  EXPECT_GE(trace.size(), 32u);
  EXPECT_EQ(trace.front().t, 0);
  EXPECT_TRUE(evenly_spaced(trace.samples(), [](const BodyTraceSample& x) { return x.t; }));
  EXPECT_NEAR(trace.latest()->t, 2.5, 1e-9);
  EXPECT_GT(trace.back().t, 2.5 - 64.0 / 120);
  // What details and meters show live is the latest sample, kept or not.
  EXPECT_NEAR(sample_at(lab.recording, trace, 2.5)->sample.t, 2.5, 1e-9);
  EXPECT_EQ(sample_at(lab.recording, trace, 1e-3)->sample.t, 0);
  EXPECT_FALSE(sample_at(lab.recording, trace, -1));
  const auto& history = lab.recording.history;
  EXPECT_LT(history.size(), 50u);
  EXPECT_EQ(history.front()->physicsTime, 0);
  EXPECT_TRUE(evenly_spaced(history, [](const SharedSnapshot& x) { return x->physicsTime; }));
  // Review at the start shows the start.
  review(lab, 0);
  EXPECT_EQ(shown_snapshot(lab)->physicsTime, 0);
  review(lab, -1);

  const std::vector<double> whole = body_series(lab, 0, kTime, kPosX, 0);
  EXPECT_EQ(std::vector<double>(whole.begin() + 1, whole.end()), page);
  // Seen from the mover (1 m/s to the right), the ball starts where it is
  // and goes left as far as the mover has gone since t = 0.
  EXPECT_EQ(whole[2], 0);
  const Trace& mover_trace = lab.recording.bodyTraces[2];
  ASSERT_EQ(mover_trace.back().t, whole[whole.size() - 2]);
  EXPECT_NEAR(whole[whole.size() - 1], -(mover_trace.back().position.x - 5.0), 1e-6);
  EXPECT_GT(mover_trace.back().position.x, 7);

  // The default shares keep the documented budgets for any scene size.
  SceneModel crowded = test::empty_scene();
  for (int i = 0; i < 400; ++i) crowded.bodies.push_back(body("b" + std::to_string(i), circle(0.1f), float(i), 0));
  const RecordingCapacity c = recording_capacity(crowded);
  EXPECT_LE(c.trace * 400, limits::kMaxTraceSamples);
  EXPECT_LE(c.history * 400, limits::kMaxHistoryEntries);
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
