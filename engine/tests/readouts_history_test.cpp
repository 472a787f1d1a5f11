// The review history holds the lab's own snapshots, shared rather than
// copied, and takes over the storage of those its thinning drops. A kept
// snapshot must still read as the tick it was taken at, however often the
// history thinned and whatever took the next ticks' snapshots.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "lab/readouts/shown_state.h"
#include "readouts_test_lab.h"

namespace lab {
namespace {

SceneModel two_falling_balls() {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(test::body("ball", test::circle(0.1f), 0, 10));
  s.bodies.push_back(test::body("thrown", test::circle(0.1f), 2, 10));
  s.bodies[1].velocity = {1, 3};
  return s;
}

TEST(ReadoutHistory, KeptSnapshotsReadAsTheirTickThroughThinningAndReapplying) {
  Lab lab = test::applied(two_falling_balls());
  // A small history thins every few ticks, so that its spares are reused.
  for (int round = 0; round < 2; ++round) {
    reset_recording(lab.recording, lab.adapter->currentScene, RecordingCapacity{64, 6});
    record_snapshot(lab.recording, *lab.adapter, lab.snapshot);
    std::map<double, std::pair<Vector2, Vector2>> seen;  // time → positions as the tick left them
    seen[lab.snapshot->physicsTime] = {lab.snapshot->bodies[0].position, lab.snapshot->bodies[1].position};
    for (int tick = 0; tick < 40; ++tick) {
      step(lab, 1);
      seen[lab.snapshot->physicsTime] = {lab.snapshot->bodies[0].position, lab.snapshot->bodies[1].position};
    }
    const auto& history = lab.recording.history;
    ASSERT_GE(history.size(), 3u);
    std::set<const PhysicsSnapshot*> distinct;
    for (const SharedSnapshot& kept : history) {
      distinct.insert(kept.get());
      const auto found = seen.find(kept->physicsTime);
      ASSERT_NE(found, seen.end()) << "t = " << kept->physicsTime;
      EXPECT_EQ(kept->bodies[0].position, found->second.first) << "t = " << kept->physicsTime;
      EXPECT_EQ(kept->bodies[1].position, found->second.second) << "t = " << kept->physicsTime;
      EXPECT_EQ(kept->bodies[1].id, "thrown");
    }
    EXPECT_EQ(distinct.size(), history.size());
    // Review shows the kept tick, not the live one.
    review(lab, history[1]->physicsTime);
    EXPECT_EQ(shown_snapshot(lab)->bodies[1].position, seen[history[1]->physicsTime].second);
    review(lab, -1);
    // The same scene again: the old entries become spares of the new run.
    ASSERT_EQ(reset_scene(lab), kApplied);
  }
}

}  // namespace
}  // namespace lab
