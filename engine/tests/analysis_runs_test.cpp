// Runs off screen: expected values, checks, sweeps and kept runs, each
// measured against what the physics says, and the page's run left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lab/expected_value.h"
#include "lab/kept_runs.h"
#include "lab/offscreen_run.h"
#include "lab/scene_checks.h"
#include "lab/sweeps.h"
#include "core/readouts/quantities.h"
#include "core/support/limits.h"
#include "readouts_test_lab.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;
using test::joint;

// The float nearest 9.81 widened to double, because the scene stores gravity as a float and the
// expected values must use the same number.
constexpr double g = 9.81f;

// A ball 5 m above the top of the ground, falling from rest.
SceneModel drop(double height = 5) {
  // The ball's radius of 0.1 is added to the height, so `height` is the gap below the ball and its
  // centre starts at 5.1 by default. The tests rely on the order here: the ground is body 0 and
  // the ball body 1.
  SceneModel s = test::empty_scene();
  s.bodies.push_back(test::ground());
  s.bodies.push_back(body("ball", circle(0.1f), 0, float(height + 0.1)));
  return s;
}

// The body is fixed to the id "ball", so a scene measured with this exercise must hold such a
// body.
Exercise exercise(const char* quantity, Statistic statistic, std::optional<double> time = std::nullopt) {
  Exercise e;
  e.question = "?";
  e.quantity = quantity;
  e.statistic = statistic;
  e.bodyID = "ball";
  e.time = time;
  return e;
}

SceneCheck check(const char* formula, double expected, double tolerance, std::optional<double> time) {
  SceneCheck c;
  c.formula = formula;
  c.expected = expected;
  c.tolerance = tolerance;
  c.time = time;
  return c;
}

// A run off screen whose world stops on a world error fails with it.
TEST(AnalysisRuns, AWorldErrorEndsARunOffScreen) {
  // The ground reaches far enough to lie under the ball at x = 2e6. At 1900 m/s the ball covers
  // the 20 m down to it in about 0.01 s, well inside the 3 s run.
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("ground", box(4e10f, 0.5f), 0, -0.25f, BodyType::staticBody));
  BodyModel ball = body("ball", circle(0.2f), 2e6f, 20);
  ball.material.density = 1e30f;
  ball.velocity = {0, -1900};
  s.bodies.push_back(ball);
  const auto value = expected_value(s, exercise("Vel Y", Statistic::valueAtTime, 1), 3);
  ASSERT_FALSE(value.ok());
  EXPECT_EQ(value.error(), "Simulation failed: the motion of ball went past the range of numbers the solver can compute");
}

TEST(AnalysisRuns, ExpectedValuesOfAFall) {
  const SceneModel s = drop();
  // About 1.01 s, so the 3 s run reaches the landing and the 0.5 s run at the end of the test does
  // not.
  const double landing = std::sqrt(2 * 5 / g);
  const auto contact = expected_value(s, exercise("Time", Statistic::firstContactTime), 3);
  ASSERT_TRUE(contact.ok()) << contact.error();
  EXPECT_NEAR(*contact, landing, 0.002);
  const auto speed = expected_value(s, exercise("Vel Y", Statistic::valueAtTime, 0.5), 3);
  EXPECT_NEAR(*speed, -g * 0.5, 0.01);
  // A run of 1 s ends just before the landing, so the ball has only fallen and its greatest height
  // is where its centre started.
  const auto height = expected_value(s, exercise("Pos Y", Statistic::maximum), 1);
  EXPECT_NEAR(*height, 5.1, 1e-6);
  // Not reached within the run: NaN, not a refusal.
  const auto early = expected_value(s, exercise("Time", Statistic::firstContactTime), 0.5);
  ASSERT_TRUE(early.ok());
  EXPECT_TRUE(std::isnan(*early));
}

TEST(AnalysisRuns, OffscreenDurationsAreCheckedAndCapped) {
  const SceneModel s = drop();
  // 600 s is still accepted and gives the tick cap, while 600.01 s below is refused. One second is
  // 120 ticks, and 0 s is a valid run of no ticks.
  EXPECT_EQ(*offscreen_ticks(s, 600), limits::kMaxOffscreenTicks);
  EXPECT_EQ(*offscreen_ticks(s, 1), 120);
  EXPECT_EQ(*offscreen_ticks(s, 0), 0);
  // NaN is listed on its own account: it compares false with both ends of a range, so a test for
  // "too small or too large" would let it through.
  for (double refused : {600.01, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(refused);
    const auto value = expected_value(s, exercise("Pos Y", Statistic::final), refused);
    ASSERT_FALSE(value.ok());
    EXPECT_FALSE(value.error().empty());
  }
  EXPECT_NE(expected_value(s, exercise("Pos Y", Statistic::final), 601).error().find("600 s"), std::string::npos);
}

TEST(AnalysisRuns, OffscreenRunsLeaveThePageRunAsItWas) {
  SceneModel s = drop();
  s.checks.push_back(check("t", 1, 0.01, 1));
  Lab lab = test::run(s, 30);
  // Plain copies taken before the runs off screen, so that the comparisons below are with the
  // earlier state and not with the lab itself.
  const double time = lab.snapshot->physicsTime;
  const std::size_t samples = lab.recording.bodyTraces[1].size(), history = lab.recording.history.size();
  const double y = lab.recording.bodyTraces[1].back().position.y;

  ASSERT_TRUE(expected_value(lab.scene, exercise("Pos Y", Statistic::final), 2).ok());
  ASSERT_TRUE(run_scene_checks(lab.scene).ok());
  // The two calls above are given just the scene, but run_sweep gets the lab. With no label set it
  // has nothing to keep, so the lab must come out as it went in.
  SweepRun sweep;
  sweep.parameter.kind = SweepKind::gravity;
  sweep.value = 20;
  sweep.body = 1;
  sweep.quantity = "Pos Y";
  sweep.statistic = Statistic::final;
  sweep.duration = 2;
  ASSERT_TRUE(run_sweep(lab, sweep).ok());

  EXPECT_EQ(lab.snapshot->physicsTime, time);
  EXPECT_EQ(lab.recording.bodyTraces[1].size(), samples);
  EXPECT_EQ(lab.recording.history.size(), history);
  EXPECT_EQ(lab.recording.bodyTraces[1].back().position.y, y);
  EXPECT_EQ(lab.adapter->physicsTime, time);
  // The sweep ran with a gravity of 20, which must have been set on its copy alone.
  EXPECT_EQ(lab.scene.worldSettings.gravity.y, -9.81f);
  // The page's run goes on from where it was.
  step(lab, 1);
  EXPECT_NEAR(lab.snapshot->physicsTime, time + 1.0 / 120, 1e-12);
}

TEST(AnalysisRuns, ChecksPassAndFail) {
  SceneModel s = drop();
  // About 0.195 m for the centre, which is still above its resting height of 0.1 m, so the formula
  // of free fall holds at 1 s.
  const double y1 = 5.1 - g / 2;  // where the ball is after 1 s
  // The third check is 1 m out against a tolerance of 0.01. The fourth has a dangling plus and
  // must fail even with a tolerance of 100. The fifth lies between ticks, as 2.51 × 120 = 301.2,
  // so it passes at 1e-9 only if the reading is not rounded to a tick.
  s.checks = {check("t", 1, 0.001, 1),
              check("ball.y", y1, 0.01, 1),
              check("ball.y", y1 + 1, 0.01, 1),
              check("ball.vy + ", 0, 100, 0.5),
              check("t", 2.51, 1e-9, 2.51)};
  // The latest check time, 2.51 s, plus a margin of 0.02 s.
  EXPECT_NEAR(check_run_seconds(s), 2.53, 1e-12);
  const auto rows = run_scene_checks(s);
  ASSERT_TRUE(rows.ok()) << rows.error();
  ASSERT_EQ(rows->size(), 5u);
  const std::vector<bool> passed = {true, true, false, false, true};
  for (std::size_t i = 0; i < rows->size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*rows)[i].passed, passed[i]);
    EXPECT_FALSE((*rows)[i].after);
  }
  EXPECT_NEAR(*(*rows)[0].measured, 1, 1e-9);
  EXPECT_EQ((*rows)[0].time, 1);
  EXPECT_FALSE((*rows)[3].measured.has_value());  // the formula does not read
  // A row without a measured value leaves that member out of the JSON instead of writing null.
  EXPECT_EQ(check_rows_json({(*rows)[3]}), "[{\"after\":false,\"passed\":false,\"time\":0.5}]");
}

TEST(AnalysisRuns, ChecksRunToTheLatestTimeOrWhereTheRunEnds) {
  SceneModel s = drop();
  s.checks = {check("t", 1, 0.01, 1), check("t", 2.5, 0.01, 2.5)};
  EXPECT_NEAR(check_run_seconds(s), 2.52, 1e-12);
  // A check without a time reads where the run ends: the scene's duration,
  // else 600 s; a stop condition ends it earlier.
  s.checks.push_back(check("t", 0, 0, std::nullopt));
  EXPECT_EQ(check_run_seconds(s), 600);
  s.worldSettings.maxDuration = 1.5;
  EXPECT_EQ(check_run_seconds(s), 1.5);
  s.worldSettings.maxDuration.reset();
  s.worldSettings.stopCondition = "t >= 1.25";
  const auto rows = run_scene_checks(s);
  ASSERT_TRUE(rows.ok()) << rows.error();
  EXPECT_FALSE((*rows)[0].after);
  EXPECT_TRUE((*rows)[1].after);  // 2.5 s lay after the stop: the last frame was read
  // The stop is noticed at a tick, so the last frame may lie up to one tick from 1.25 s.
  EXPECT_NEAR(*(*rows)[1].measured, 1.25, 1.0 / 120);
  EXPECT_NEAR((*rows)[2].time, 1.25, 1.0 / 120);
  // The formula is t itself, so the time in the row and the measured value must be the same
  // number, whichever tick the run stopped on.
  EXPECT_EQ((*rows)[2].time, *(*rows)[2].measured);
  EXPECT_FALSE((*rows)[2].after);
}

TEST(AnalysisRuns, ChecksOfASceneThatCannotBeRun) {
  SceneModel s = drop();
  s.bodies.push_back(body("weight", circle(0.1f), 2, 2));
  // A pulley joint with no wheel set, which is enough for the scene to be refused before the check
  // is read.
  s.joints.push_back(joint("p", JointType::pulley, "ball", "weight", {0, 5.1f}, {2, 2}));
  s.checks.push_back(check("t", 1, 0.01, 1));
  const auto rows = run_scene_checks(s);
  ASSERT_FALSE(rows.ok());
  EXPECT_EQ(rows.error(), "Invalid parameter: A pulley needs a wheel");
  EXPECT_EQ(check_failure_json(rows.error()), "{\"error\":\"Invalid parameter: A pulley needs a wheel\"}");
  // One check more than the limit. The pulley is taken out as well, so that the number of checks
  // is the reason left for the refusal.
  s.checks.assign(limits::kMaxRunChecks + 1, check("t", 1, 0.01, 1));
  s.joints.clear();
  EXPECT_FALSE(run_scene_checks(s).ok());
}

// A 1 kg block on a spring of stiffness 50 swings with T = 2π·√(m/k); the
// sweep over its mass measures T for each mass, in order, and keeps the runs.
TEST(AnalysisRuns, SweepsOverMassSpeedAndGravity) {
  // Without gravity the block moves along the spring alone. The anchors are 2 m apart and the rest
  // length is 1.5 m, so the block starts 0.5 m from its balance point, and zero damping keeps it
  // swinging.
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(body("wall", box(0.2f, 1), -1, 0, BodyType::staticBody));
  s.bodies.push_back(body("block", box(1, 1), 1, 0));  // 1 kg
  JointModel spring = joint("spring", JointType::spring, "wall", "block", {-1, 0}, {1, 0});
  spring.restLength = 1.5f;
  spring.damping = 0;
  s.joints.push_back(spring);
  Lab lab = test::applied(s);
  const std::uint32_t version = lab.keptVersion;
  SweepRun run;
  run.parameter.kind = SweepKind::mass;
  run.parameter.body = 1;
  run.body = 1;
  run.quantity = "Pos X";
  run.statistic = Statistic::period;
  // The slowest swing, at 2 kg, has T = 2π·√(2/50) ≈ 1.26 s, so 6 s holds more than four periods
  // for each mass.
  run.duration = 6;
  for (double mass : {0.5, 1.0, 2.0}) {
    SCOPED_TRACE(mass);
    run.value = mass;
    run.keep = "m = " + std::to_string(mass);
    const auto period = run_sweep(lab, run);
    ASSERT_TRUE(period.ok()) << period.error();
    EXPECT_NEAR(*period, 2 * M_PI * std::sqrt(mass / 50), 0.003);
  }
  ASSERT_EQ(lab.keptRuns.size(), 3u);
  EXPECT_EQ(lab.keptRuns[2].label, "m = " + std::to_string(2.0));
  EXPECT_EQ(lab.keptVersion, version + 3);
  // std::to_string writes 0.5 as 0.500000; comparing the first eight characters is enough to show
  // that the first run kept comes first.
  EXPECT_EQ(kept_labels_json(lab).substr(0, 8), "[\"m = 0.");

  // The highest point of a ball thrown up at v is v²/2g above the start,
  // less the v·h/2 that each sub-step h of the solver's Euler steps loses.
  Lab thrown = test::applied(drop(0));
  // Written straight into the lab's scene without applying it again, which is enough because
  // run_sweep copies that scene. It gives the launch its upward direction; the sweep then sets the
  // speed.
  thrown.scene.bodies[1].velocity = {0, 1};
  // Starting from an empty request also drops the label, so the runs from here on are measured but
  // not kept.
  run = {};
  run.parameter.kind = SweepKind::speed;
  run.parameter.body = 1;
  run.body = 1;
  run.quantity = "Pos Y";
  run.statistic = Statistic::maximum;
  run.duration = 1.5;
  for (double v : {2.0, 4.0, 6.0}) {
    run.value = v;
    // The 0.1 is the height at which the centre starts. For v = 2 the rise is 4/19.62 ≈ 0.204 m
    // less 2/1920 ≈ 0.001 m, where 1920 stands for a sub-step of 1/960 s, halved.
    EXPECT_NEAR(*run_sweep(thrown, run) - 0.1, v * v / (2 * g) - v / 1920, 0.0005) << v;
  }
  // The time of the fall from 5 m is √(2h/g) for each gravity.
  Lab fall = test::applied(drop());
  run = {};
  run.parameter.kind = SweepKind::gravity;
  run.body = 1;
  run.quantity = "Time";
  run.statistic = Statistic::firstContactTime;
  // Long enough for the slowest fall: at a gravity of 5 it takes √2 ≈ 1.41 s.
  run.duration = 3;
  for (double gravity : {5.0, 9.81, 20.0}) {
    run.value = gravity;
    EXPECT_NEAR(*run_sweep(fall, run), std::sqrt(2 * 5 / gravity), 0.003) << gravity;
  }
}

TEST(AnalysisRuns, SweepRefusals) {
  Lab lab = test::applied(drop());
  SweepRun run;
  run.parameter.kind = SweepKind::mass;
  run.parameter.body = 0;  // the ground does not move
  run.body = 1;
  run.quantity = "Pos Y";
  run.duration = 1;
  EXPECT_EQ(run_sweep(lab, run).error(), "That parameter cannot be swept (a moving body is needed).");
  // The scene has no variable named k, so there is nothing to set.
  run.parameter.kind = SweepKind::variable;
  run.parameter.variable = "k";
  EXPECT_FALSE(run_sweep(lab, run).ok());
  // Gravity can be swept in this scene, which leaves the duration of 700 s as the reason for the
  // refusal.
  run.parameter.kind = SweepKind::gravity;
  run.duration = 700;
  EXPECT_FALSE(run_sweep(lab, run).ok());
  // The duration is made valid again, so that the index is what fails: the scene has bodies 0 and
  // 1, and 2 is the first one out of range.
  run.duration = 1;
  run.body = 2;
  EXPECT_FALSE(run_sweep(lab, run).ok());
}

TEST(AnalysisRuns, TheParametersOfAScene) {
  SceneModel s = drop();
  s.bodies[1].charge = 0.001f;
  s.bodies[1].velocity = {1, 1};
  SceneVariable k;
  k.name = "k";
  k.value = 3;
  k.unit = "N/m";
  s.variables.push_back(k);
  FieldRegion field;
  field.name = "B";
  field.magneticField = 0.5f;
  s.fieldRegions.push_back(field);
  s.bodies.push_back(body("slope", test::polygon({{0, 0}, {4, 0}, {4, 3}}), 5, 0, BodyType::staticBody));
  const std::vector<ParameterEntry> entries = sweep_parameters(s);
  std::vector<std::string> names;
  for (const ParameterEntry& e : entries) names.push_back(e.name);
  // The order is checked along with the names, since the lines below pick entries by index: 6 is
  // the variable, 7 gravity and 9 the slope.
  EXPECT_EQ(names, (std::vector<std::string>{"Mass", "Initial Speed", "Launch Angle", "Friction μk", "Elasticity",
                                             "Electric Charge", "k", "Gravity g", "Magnetic Field B", "Slope Angle"}));
  // The disc's area times a density of 1: π × 0.1² ≈ 0.0314.
  EXPECT_NEAR(*entries[0].value, M_PI * 0.01, 1e-6);
  EXPECT_NEAR(*entries[1].value, std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(*entries[2].value, 45, 1e-6);
  EXPECT_EQ(entries[6].unit, "N/m");
  // Gravity is listed as a positive size, although the scene stores it as a negative y.
  EXPECT_NEAR(*entries[7].value, g, 1e-9);
  EXPECT_NEAR(*entries[9].value, std::atan2(3, 4) * 180 / M_PI, 1e-4);
  EXPECT_EQ(parameter_json(entries[9].parameter), "{\"body\":2,\"kind\":\"slope\"}");
  EXPECT_EQ(parameter_json(entries[6].parameter), "{\"kind\":\"variable\",\"variable\":\"k\"}");
}

// A 3-4-5 slope turned from 36.87° to 60° about its lower corner keeps its
// 5 m side; the box resting on it turns by the same angle about that corner.
TEST(AnalysisRuns, ASlopeTurnsWithWhatRestsOnIt) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("slope", test::polygon({{0, 0}, {4, 0}, {4, 3}}), 0, 0, BodyType::staticBody));
  const double alpha = std::atan2(3, 4);
  // A 0.2 m box on the sloping side, 2.5 m up it, and a ball well away.
  const double along = 2.5, up = 0.1;
  // The point 2.5 m along the slope and 0.1 m, half the box's side, out from it, turned by alpha.
  // With cos 0.8 and sin 0.6 this gives (1.94, 1.58).
  s.bodies.push_back(body("box", box(0.2f, 0.2f), float(along * std::cos(alpha) - up * std::sin(alpha)),
                          float(along * std::sin(alpha) + up * std::cos(alpha))));
  s.bodies.back().transform.angle = float(alpha);
  s.bodies.push_back(body("far", circle(0.1f), 10, 10));
  SweepParameter p;
  p.kind = SweepKind::slope;
  p.body = 0;
  const auto turned = with_sweep_value(s, p, 60);
  ASSERT_TRUE(turned.ok()) << turned.error();
  const auto& v = turned->bodies[0].shape.vertices;
  // The sloping side stays 5 m long, so at 60° the base shrinks from 4 to 5 × cos 60° = 2.5 m and
  // the height grows from 3 to about 4.33 m.
  EXPECT_NEAR(v[1].x, 2.5, 1e-5);
  EXPECT_NEAR(v[2].x, 2.5, 1e-5);
  EXPECT_NEAR(v[2].y, 5 * std::sin(M_PI / 3), 1e-5);
  const double beta = M_PI / 3;
  const Transform& b = turned->bodies[1].transform;
  EXPECT_NEAR(b.position.x, along * std::cos(beta) - up * std::sin(beta), 1e-5);
  EXPECT_NEAR(b.position.y, along * std::sin(beta) + up * std::cos(beta), 1e-5);
  EXPECT_NEAR(b.angle, beta, 1e-5);
  EXPECT_EQ(turned->bodies[2].transform.position.x, 10);
  // Body 1 is the box, which is not a slope and must be refused as one.
  p.body = 1;
  EXPECT_FALSE(with_sweep_value(s, p, 60).ok());
}

TEST(AnalysisRuns, AKeptRunSurvivesAnEditAndNotAnotherScene) {
  Lab lab = test::run(drop(), 60);
  const std::uint32_t version = lab.keptVersion;
  ASSERT_TRUE(keep_current_run(lab, "first").ok());
  EXPECT_EQ(lab.keptVersion, version + 1);
  const std::vector<double> path = kept_path(lab, 0, 1);
  // 60 ticks give 61 samples with the one at the start, and each sample takes two numbers, x and
  // y.
  ASSERT_EQ(path.size(), 2 * 61u);
  EXPECT_NEAR(path[1], 5.1, 1e-6);

  // A parameter edit keeps the bodies: the run stays, the version too.
  SceneModel edited = lab.scene;
  edited.bodies[1].material.density = 3;
  ASSERT_EQ(apply_scene(lab, edited), kApplied);
  EXPECT_EQ(lab.keptRuns.size(), 1u);
  EXPECT_EQ(lab.keptVersion, version + 1);
  const std::vector<double> series = kept_series(lab, 0, 1, kTime, 4);  // Vel Y against time
  ASSERT_EQ(series.size(), 2 * 61u);
  // Indices 120 and 121 are the last pair, sample 60: t = 60/120 = 0.5 s, with the velocity after
  // it.
  EXPECT_NEAR(series[120], 0.5, 1e-9);
  EXPECT_NEAR(series[121], -g * 0.5, 0.01);
  EXPECT_TRUE(kept_path(lab, 1, 1).empty());
  EXPECT_TRUE(kept_path(lab, 0, 2).empty());
  EXPECT_TRUE(kept_series(lab, 0, 1, kTime, 99).empty());

  // Another scene: cleared, and the version moves on.
  ASSERT_EQ(apply_scene(lab, test::empty_scene()), kApplied);
  EXPECT_TRUE(lab.keptRuns.empty());
  EXPECT_EQ(lab.keptVersion, version + 2);
  clear_kept_runs(lab);
  // Clearing moves the version on even though the list was already empty.
  EXPECT_EQ(lab.keptVersion, version + 3);
}

TEST(AnalysisRuns, KeptRunsAreBounded) {
  Lab lab = test::run(drop(), 4);
  for (std::size_t i = 0; i < limits::kMaxKeptRuns; ++i) ASSERT_TRUE(keep_current_run(lab, std::to_string(i)).ok());
  const std::uint32_t version = lab.keptVersion;
  const auto refused = keep_current_run(lab, "one more");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "At most 40 runs are kept: clear the kept runs to keep more.");
  EXPECT_EQ(lab.keptVersion, version);
  EXPECT_FALSE(keep_run(lab, std::string(300, 'x'), lab.scene, lab.recording).ok());

  // A long run keeps its share of samples, spread evenly, first and last.
  SceneModel falling = test::empty_scene();
  falling.bodies.push_back(body("ball", circle(0.1f), 0, 0));
  // One sample is recorded at the start and one after each tick, so this is 101 more than a kept
  // run may hold and the trace has to be thinned.
  Lab ball = test::run(falling, int(limits::kMaxKeptRunSamples) + 100);
  ASSERT_TRUE(keep_current_run(ball, "long").ok());
  const auto& trace = ball.keptRuns[0].traces[0].second;
  EXPECT_EQ(trace.size(), limits::kMaxKeptRunSamples);
  EXPECT_EQ(trace.front().t, 0);
  EXPECT_EQ(trace.back().t, ball.recording.bodyTraces[0].back().t);
}

}  // namespace
}  // namespace lab
