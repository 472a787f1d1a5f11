// Textbook set-ups built only through the builders, run, and read back
// against their analytic results; each built scene also reads back from its
// document unchanged.
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/builders/add_bodies.h"
#include "authoring/builders/connect.h"
#include "authoring/builders/world_settings.h"
#include "authoring/builders/tests/run_world.h"
#include "core/scene/document.h"
#include "core/scene/new_id.h"

namespace lab {
namespace {

// The tests that use gravity call fresh() without a value, so their analytic results hold only
// while a new scene's own gravity has this strength and points down.
constexpr double kG = 9.81;
constexpr double kPi = 3.14159265358979323846;

// Without an argument the scene keeps the gravity new_scene gives it; the charge test passes 0, so
// that weight does not disturb the Coulomb force.
SceneModel fresh(std::optional<float> gravity = std::nullopt) {
  seed_unique_ids(18);
  NewScenePlan plan;
  plan.gravity = gravity;
  return *new_scene_from(plan);
}

BodyPlan plan(const std::string& name, const std::string& shape) {
  BodyPlan s;
  s.name = name;
  s.shape = shape;
  return s;
}

// ASSERT_TRUE returns from the function it stands in, so this must be void, and a refusal ends the
// helper while the calling test goes on.
void add(SceneModel& scene, std::vector<BodyPlan> plans) {
  Result<AddedBodies> added = add_bodies(scene, plans);
  ASSERT_TRUE(added) << added.error();
}

void join(SceneModel& scene, ConnectionPlan c) {
  Result<Connected> made = connect(scene, c);
  ASSERT_TRUE(made) << made.error();
}

// Comparing two encodings instead of two models needs no equality on SceneModel.
void expect_round_trip(const SceneModel& scene) {
  const std::string text = encode_scene(scene);
  Result<SceneModel> back = decode_scene_document(text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(encode_scene(*back), text);
}

// Times at which x(t) crosses its middle value going up, over `seconds`.
template <typename Read>
std::vector<double> upward_crossings(test::WorldRun& run, double seconds, double middle, Read read) {
  std::vector<double> times;
  double before = read(run), tBefore = run.time();
  while (run.time() < seconds) {
    run.tick();
    const double now = read(run);
    // The strict test on `before` counts a sample lying exactly on the middle once and keeps the
    // divisor above zero. From −0.01 at 0.50 s to 0.03 at 0.51 s, the crossing is at 0.50 + 0.01 ·
    // 0.01 / 0.04 = 0.5025 s.
    if (before < middle && now >= middle) times.push_back(tBefore + (run.time() - tBefore) * (middle - before) / (now - before));
    before = now, tBefore = run.time();
  }
  return times;
}

TEST(TextbookScenes, BallThrownAtFortyFiveDegreesLandsAtTheRange) {
  SceneModel scene = fresh();
  BodyPlan floor = plan("Floor", "floor");
  BodyPlan ball = plan("Ball", "ball");
  ball.radius = 0.1f;
  // The centre starts and lands one radius above the floor, so the level-ground range applies: 100
  // / 9.81 ≈ 10.19 m.
  ball.y = 0.1f;
  ball.vx = ball.vy = float(10 / std::sqrt(2.0));
  add(scene, {floor, ball});
  expect_round_trip(scene);

  test::WorldRun run(scene);
  ASSERT_EQ(run.error(), "");
  double lastX = 0, lastY = 0.1;
  // The ball starts at its landing height, so the landing test counts only after it has climbed
  // past 0.2.
  bool rose = false;
  while (run.time() < 3) {
    run.tick();
    const b2Vec2 p = run.position("Ball");
    if (p.y > 0.2) rose = true;
    // Leaving before the update below keeps lastX at the last sample taken in the air.
    if (rose && p.y <= 0.1001) break;
    lastX = p.x, lastY = p.y;
  }
  (void)lastY;
  EXPECT_NEAR(lastX, 100 / kG, 0.02 * 100 / kG);  // R = v² sin 2θ / g
}

TEST(TextbookScenes, PendulumOnARodSwingsWithItsPeriod) {
  SceneModel scene = fresh();
  BodyPlan bob = plan("Bob", "circle");
  bob.radius = 0.02f;
  // The formula is for small swings: at 5° the true period is about 0.001 s longer, inside the
  // 0.005 s allowed.
  const double L = 1, start = 5 * kPi / 180;
  bob.x = float(L * std::sin(start));
  bob.y = float(-L * std::cos(start));
  add(scene, {bob});
  ConnectionPlan rod;
  rod.type = "rod";
  rod.bodyA = "Bob";
  rod.pointB = Point{0, 0};
  join(scene, rod);
  expect_round_trip(scene);

  test::WorldRun run(scene);
  ASSERT_EQ(run.error(), "");
  // Released at rest on the right, the bob first crosses zero rightwards after three quarters of a
  // period, near 1.50 s, and again near 3.51 s, so 4.5 s holds both.
  const std::vector<double> t = upward_crossings(run, 4.5, 0, [](const test::WorldRun& r) { return r.position("Bob").x; });
  ASSERT_GE(t.size(), 2u);
  EXPECT_NEAR(t[1] - t[0], 2 * kPi * std::sqrt(L / kG), 0.005);  // T = 2π√(L/g)
}

TEST(TextbookScenes, MassOnASpringOscillatesWithItsPeriod) {
  SceneModel scene = fresh();
  BodyPlan block = plan("Block", "box");
  block.width = block.height = 0.2f;
  block.mass = 0.5f;
  block.y = -1;
  add(scene, {block});
  // The plan gives no stiffness, so the 50 in the formulas below must equal the one connect gives
  // a spring by default.
  ConnectionPlan spring;
  spring.type = "spring";
  spring.bodyA = "Block";
  spring.pointB = Point{0, 0};
  spring.length = 0.8f;  // stretched past its rest length: it starts swinging
  join(scene, spring);
  expect_round_trip(scene);

  test::WorldRun run(scene);
  ASSERT_EQ(run.error(), "");
  // The middle of the swing: where the spring balances the weight, y = −(0.8 + mg/k).
  const double middle = -(0.8 + 0.5 * kG / 50);
  // The block starts at rest at −1, about 0.102 below the middle at −0.898. It crosses upwards
  // after a quarter period, near 0.157 s, and again near 0.785 s.
  const std::vector<double> t =
      upward_crossings(run, 2, middle, [](const test::WorldRun& r) { return r.position("Block").y; });
  ASSERT_GE(t.size(), 2u);
  EXPECT_NEAR(t[1] - t[0], 2 * kPi * std::sqrt(0.5 / 50), 0.004);  // T = 2π√(m/k)
}

TEST(TextbookScenes, AtwoodMachineAcceleratesAtTheMassDifference) {
  SceneModel scene = fresh();
  BodyPlan heavy = plan("Heavy", "box"), light = plan("Light", "box");
  for (BodyPlan* b : {&heavy, &light}) b->width = b->height = 0.2f;
  heavy.mass = 2, light.mass = 1;
  heavy.x = -0.15f, light.x = 0.15f;
  heavy.y = light.y = 1;
  add(scene, {heavy, light});
  ConnectionPlan pulley;
  pulley.type = "pulley";
  pulley.bodyA = "Heavy";
  pulley.bodyB = "Light";
  pulley.wheel = Point{0, 3};
  join(scene, pulley);
  expect_round_trip(scene);

  // The 1e-9 in the loop keeps a clock that rounding left just short of 0.5 from costing one more
  // tick.
  test::WorldRun run(scene);
  ASSERT_EQ(run.error(), "");
  while (run.time() < 0.5 - 1e-9) run.tick();
  // This gives 3.27 m/s², so after 0.5 s the heavy box is about 0.409 m lower and the light one as
  // much higher.
  const double a = (2.0 - 1.0) * kG / (2.0 + 1.0);
  EXPECT_NEAR(1 - run.position("Heavy").y, 0.5 * a * 0.25, 0.01 * 0.5 * a * 0.25);
  EXPECT_NEAR(run.position("Light").y - 1, 0.5 * a * 0.25, 0.01 * 0.5 * a * 0.25);
}

TEST(TextbookScenes, BlockSlidesDownARoughSlopeAtItsAcceleration) {
  SceneModel scene = fresh();
  BodyPlan slope = plan("Slope", "incline");
  slope.slopeAngle = 30;
  slope.friction = 0.2f;
  BodyPlan block = plan("Block", "block");
  block.width = 0.4f, block.height = 0.2f;
  // With 0.2 on both surfaces, an average or a geometric mean of the two is also the 0.2 used in
  // the formula.
  block.friction = 0.2f;
  block.on = "Slope";
  add(scene, {slope, block});
  expect_round_trip(scene);

  test::WorldRun run(scene);
  ASSERT_EQ(run.error(), "");
  const b2Vec2 start = run.position("Block");
  while (run.time() < 0.5 - 1e-9) run.tick();
  const b2Vec2 moved = run.position("Block") - start;
  const double a = kG * (std::sin(kPi / 6) - 0.2 * std::cos(kPi / 6));  // g (sin α − μ cos α)
  EXPECT_NEAR(moved.Length(), 0.5 * a * 0.25, 0.02 * 0.5 * a * 0.25);
  // Negating both parts turns the motion down and to the left into its opposite, so atan2 gives
  // 30° and not −150°.
  EXPECT_NEAR(std::atan2(-moved.y, -moved.x), kPi / 6, 0.01);  // down the slope, to the left
}

TEST(TextbookScenes, TwoChargesPushWithTheCoulombForce) {
  SceneModel scene = fresh(0);
  BodyPlan fixedCharge = plan("Q", "circle"), moving = plan("q", "circle");
  for (BodyPlan* b : {&fixedCharge, &moving}) {
    b->radius = 0.05f;
    b->charge = 1e-6f;
  }
  fixedCharge.fixed = true;
  moving.x = 1;
  moving.mass = 0.01f;
  add(scene, {fixedCharge, moving});
  expect_round_trip(scene);

  test::WorldRun run(scene);
  ASSERT_EQ(run.error(), "");
  while (run.time() < 0.05 - 1e-9) run.tick();
  // About 0.009 N on 0.01 kg gives 0.9 m/s². In 0.05 s the charge moves some 1 mm, so the force
  // falls by only about 0.2% and can be taken as constant.
  const double force = 8987551792.3 * 1e-6 * 1e-6 / 1.0;  // k q1 q2 / r²
  EXPECT_NEAR(run.velocity("q").x / 0.05, force / 0.01, 0.01 * force / 0.01);
  EXPECT_NEAR(run.velocity("q").y, 0, 1e-9);
}

}  // namespace
}  // namespace lab
