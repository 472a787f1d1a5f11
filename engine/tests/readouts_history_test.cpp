// The review history holds the lab's own snapshots, shared rather than
// copied, and takes over the storage of those its thinning drops. A kept
// snapshot must still read as the tick it was taken at, however often the
// history thinned and whatever took the next ticks' snapshots.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "core/forces/applied_forces.h"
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

// The readings of every contact of a snapshot, body after body.
std::vector<std::vector<float>> contact_readings(const PhysicsSnapshot& s) {
  std::vector<std::vector<float>> out;
  for (const BodySnapshot& b : s.bodies) {
    for (const ContactForce& c : s.contacts_of(b)) {
      out.push_back({float(c.otherBody), c.normalForce.x, c.normalForce.y, c.frictionForce.x, c.frictionForce.y,
                     c.point.x, c.point.y});
    }
  }
  return out;
}

// Snapshots of a stack at rest hold one block of contacts; a tick that
// moves it takes a block of its own, and every kept snapshot still reads
// its contacts as its tick left them.
TEST(ReadoutHistory, SnapshotsShareTheContactsOfAStackAtRestAndKeepTheirOwn) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(test::ground());
  s.bodies.push_back(test::body("lower", test::box(0.5f, 0.5f), 0, 0.25f));
  s.bodies.push_back(test::body("upper", test::box(0.5f, 0.5f), 0.1f, 0.75f));
  Lab lab = test::applied(s);
  std::map<double, std::vector<std::vector<float>>> seen;  // time → contacts as the tick left them
  int asleepTicks = 0, sharedTicks = 0;
  auto tick = [&] {
    const SharedSnapshot before = lab.snapshot;
    step(lab, 1);
    seen[lab.snapshot->physicsTime] = contact_readings(*lab.snapshot);
    if (lab.snapshot->bodies[2].awake || before->bodies[2].awake) return;
    ++asleepTicks;
    sharedTicks += lab.snapshot->contacts == before->contacts;
  };
  for (int i = 0; i < 600 && asleepTicks < 10; ++i) tick();
  ASSERT_EQ(asleepTicks, 10) << "the stack never slept";
  EXPECT_EQ(sharedTicks, asleepTicks);
  EXPECT_EQ(seen.rbegin()->second.size(), 4u);  // ground-lower and lower-upper, on each of their bodies
  const auto atRest = lab.snapshot->contacts;
  ASSERT_TRUE(apply_impulse(*lab.adapter, 2, b2Vec2(0.5f, 0)));
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_NE(lab.snapshot->contacts, atRest);
  for (const SharedSnapshot& kept : lab.recording.history) {
    const auto found = seen.find(kept->physicsTime);
    if (found == seen.end()) continue;  // the snapshot the scene was applied with
    EXPECT_EQ(contact_readings(*kept), found->second) << "t = " << kept->physicsTime;
  }
}

}  // namespace
}  // namespace lab
