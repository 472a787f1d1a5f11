#include <gtest/gtest.h>

#include <cmath>

#include "core/json/writer.h"
#include "core/readouts/quantities.h"
#include "lab/readouts/series.h"
#include "readouts_test_lab.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;

constexpr double kG = 9.8100004196166992;  // the float gravity the world uses

// Pairs of a series result, after the total.
std::vector<std::pair<double, double>> pairs_of(const std::vector<double>& v) {
  std::vector<std::pair<double, double>> out;
  for (std::size_t i = 1; i + 1 < v.size(); i += 2) out.emplace_back(v[i], v[i + 1]);
  return out;
}

int q(const char* name) { return *quantity_number(name); }

TEST(ReadoutSeries, QuantityListStartsWithTimeAndLeavesOutGas) {
  const Json list = *parse_json(quantities_json());
  ASSERT_EQ(list.size(), 47u);
  EXPECT_EQ(write_json(list[0]), R"({"followsAxes":false,"name":"Time","sceneWide":false,"unit":"s"})");
  EXPECT_EQ(list[17]["name"], "Scene KE");
  EXPECT_EQ(list[17]["sceneWide"], true);
  EXPECT_EQ(list[1]["followsAxes"], true);
  EXPECT_EQ(list[42]["name"], "Torque About O");
  EXPECT_EQ(list[42]["followsAxes"], true);
  EXPECT_EQ(list[46]["name"], "Power P");
  EXPECT_EQ(quantity_number("RMS Speed"), 54);
  EXPECT_FALSE(quantity_number("Velocity"));
}

// Box2D integrates velocity first, so under constant gravity v = −g·t holds
// to float rounding at every sub-step; the position lags ½·g·h·t behind the
// exact parabola.
TEST(ReadoutSeries, FreeFallVelocityAndPosition) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("ball", circle(0.1f), 0, 10));
  Lab lab = test::run(s, 120);
  const auto vel = body_series(lab, 0, kTime, kVelY, 0);
  ASSERT_EQ(vel[0], 121);  // time 0 and one per tick
  ASSERT_EQ(series_count(vel), 121);
  for (auto [t, vy] : pairs_of(vel)) EXPECT_NEAR(vy, -kG * t, 1e-4) << "t=" << t;
  EXPECT_NEAR(pairs_of(vel).back().first, 1.0, 1e-9);
  const double h = 1.0 / 960;
  for (auto [t, y] : pairs_of(body_series(lab, 0, kTime, kPosY, 0))) {
    EXPECT_NEAR(y, 10 - 0.5 * kG * t * t - 0.5 * kG * h * t, 1e-4) << "t=" << t;
  }
  for (auto [t, ay] : pairs_of(body_series(lab, 0, kTime, q("Acc Y"), 1))) EXPECT_NEAR(ay, -kG, 1e-3);
  for (auto [t, f] : pairs_of(body_series(lab, 0, kTime, q("Force"), 1))) {
    EXPECT_NEAR(f, kG * 3.14159265 * 0.01, 1e-3);  // m = density × area
  }
}

TEST(ReadoutSeries, PagingConcatenatesToTheWholeSeries) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("ball", circle(0.1f), 0, 10));
  Lab lab = test::applied(s);
  step(lab, 30);
  const auto first = body_series(lab, 0, kTime, kPosY, 0);
  step(lab, 30);
  const auto rest = body_series(lab, 0, kTime, kPosY, int(first[0]));
  const auto whole = body_series(lab, 0, kTime, kPosY, 0);
  EXPECT_EQ(rest[0], whole[0]);
  std::vector<double> joined(first.begin() + 1, first.end());
  joined.insert(joined.end(), rest.begin() + 1, rest.end());
  EXPECT_EQ(joined, std::vector<double>(whole.begin() + 1, whole.end()));
  // Past the total, and negative, are capped.
  EXPECT_EQ(body_series(lab, 0, kTime, kPosY, 1000), std::vector<double>{whole[0]});
  EXPECT_EQ(body_series(lab, 0, kTime, kPosY, -5), whole);
  const auto path = body_path(lab, 0, 60);
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[2], whole.back());
}

TEST(ReadoutSeries, BadIndicesGiveTheSingleZero) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("ball", circle(0.1f), 0, 10));
  BodyPoint p;
  p.id = "P";
  p.body = "ball";
  p.local = {0.1f, 0};
  s.points.push_back(p);
  Lab lab = test::run(s, 2);
  const std::vector<double> zero{0};
  struct Case {
    const char* what;
    std::vector<double> got;
  } cases[] = {
      {"body = count", body_series(lab, 1, 0, 1, 0)},   {"body -1", body_series(lab, -1, 0, 1, 0)},
      {"x quantity 55", body_series(lab, 0, 55, 1, 0)}, {"y quantity -1", body_series(lab, 0, 0, -1, 0)},
      {"point = count", point_series(lab, 1, 0, 1, 0)}, {"point quantity 99", point_series(lab, 0, 99, 1, 0)},
      {"path body 7", body_path(lab, 7, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, zero) << c.what;
  EXPECT_EQ(series_count(zero), 0);
  EXPECT_EQ(point_series(lab, 0, 0, 1, 0)[0], 3);
  // The gas quantities read 0 for a body.
  for (auto [t, v] : pairs_of(body_series(lab, 0, kTime, 48, 0))) EXPECT_EQ(v, 0);
}

TEST(ReadoutSeries, BodyPointTurnsWithItsBody) {
  SceneModel s = test::empty_scene({0, 0});
  BodyModel wheel = body("wheel", circle(0.5f), 1, 2);
  wheel.angularVelocity = 2;
  s.bodies.push_back(wheel);
  BodyPoint p;
  p.id = "P";
  p.body = "wheel";
  p.local = {0.5f, 0};
  s.points.push_back(p);
  Lab lab = test::run(s, 60);
  const BodyTraceSample& last = lab.recording.pointTraces[0].back();
  const double angle = lab.recording.bodyTraces[0].back().angle;
  EXPECT_NEAR(last.position.x, 1 + 0.5 * std::cos(angle), 1e-5);
  EXPECT_NEAR(last.position.y, 2 + 0.5 * std::sin(angle), 1e-5);
  EXPECT_NEAR(std::hypot(last.velocity.x, last.velocity.y), 1.0, 1e-4);           // ω·r
  EXPECT_NEAR(std::hypot(last.acceleration.x, last.acceleration.y), 2.0, 1e-3);  // ω²·r
}

// A wheel whose centre of mass is set 0.25 right of its origin turns about
// that centre: the velocity and acceleration of its points, at the centre
// and at the origin, are the rates of change of their recorded positions
// (within the float positions' rounding over one tick).
TEST(ReadoutSeries, BodyPointsTurnAboutTheCentreOfMass) {
  SceneModel s = test::empty_scene({0, 0});
  BodyModel wheel = body("wheel", circle(0.5f), 1, 2);
  wheel.angularVelocity = 2;
  wheel.customCenterOfMass = Vector2{0.25f, 0};
  s.bodies.push_back(wheel);
  for (Vector2 local : {Vector2{0.25f, 0}, Vector2{0, 0}}) {
    BodyPoint p;
    p.id = local.x == 0 ? "origin" : "centre";
    p.body = "wheel";
    p.local = local;
    s.points.push_back(p);
  }
  Lab lab = test::run(s, 60);
  for (const auto& trace : lab.recording.pointTraces) {
    SCOPED_TRACE(&trace - lab.recording.pointTraces.data());
    const BodyTraceSample &a = trace[29], &b = trace[30], &c = trace[31];
    const double dt = c.t - b.t;
    EXPECT_NEAR(b.velocity.x, (c.position.x - a.position.x) / (2 * dt), 1e-3);
    EXPECT_NEAR(b.velocity.y, (c.position.y - a.position.y) / (2 * dt), 1e-3);
    EXPECT_NEAR(b.acceleration.x, (c.position.x - 2 * b.position.x + a.position.x) / (dt * dt), 1e-2);
    EXPECT_NEAR(b.acceleration.y, (c.position.y - 2 * b.position.y + a.position.y) / (dt * dt), 1e-2);
  }
}

TEST(ReadoutSeries, RestingBodyIsSampledAboutThirtyTimesASecond) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(test::ground());
  s.bodies.push_back(body("box", box(0.2f, 0.2f), 0, 0.1f));
  s.bodies.push_back(body("ball", circle(0.1f), 3, 50));
  Lab lab = test::run(s, 240);
  const double restingSecond = body_series(lab, 1, kTime, kTime, 0)[0];
  EXPECT_GT(restingSecond, 55);
  EXPECT_LT(restingSecond, 75);
  EXPECT_EQ(body_series(lab, 2, kTime, kTime, 0)[0], 241);
  // The first trace in scene order is the ground's: sampled every tick.
  EXPECT_EQ(samples_until(lab, 1.0), 121);
  EXPECT_EQ(samples_until(lab, -1), 0);
  EXPECT_EQ(samples_until(lab, NAN), 0);
}

TEST(ReadoutSeries, SamplesUntilWalksBodiesInSceneOrder) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("box", box(0.2f, 0.2f), 0, 0.1f));
  s.bodies.push_back(test::ground());
  Lab lab = test::run(s, 240);
  EXPECT_EQ(samples_until(lab, 2.0), body_series(lab, 0, 0, 0, 0)[0]);
  EXPECT_LT(samples_until(lab, 2.0), 241);
  // A time read back from a sample counts that sample.
  const auto times = body_series(lab, 0, 0, 0, 0);
  EXPECT_EQ(samples_until(lab, times[5]), 3);
}

TEST(ReadoutSeries, ReferenceBodyAndMeasuringAxes) {
  SceneModel s = test::empty_scene({0, 0});
  BodyModel cart = body("cart", box(0.2f, 0.2f), 0, 0);
  cart.velocity = {2, 0};
  s.bodies.push_back(cart);
  s.bodies.push_back(body("still", circle(0.1f), 5, 1));
  s.viewSettings.referenceBodyID = "cart";
  Lab lab = test::run(s, 60);
  const auto velX = pairs_of(body_series(lab, 1, kTime, kVelX, 0));
  for (auto [t, vx] : velX) EXPECT_NEAR(vx, -2, 1e-6);
  const auto posX = pairs_of(body_series(lab, 1, kTime, kPosX, 0));
  EXPECT_NEAR(posX.front().second, 5, 1e-6);
  EXPECT_NEAR(posX.back().second, 5 - 2 * posX.back().first, 1e-4);
  // Turned off, the graphs read the world again; paths never follow it.
  lab.scene.viewSettings.graphsFromReference = false;
  EXPECT_NEAR(pairs_of(body_series(lab, 1, kTime, kVelX, 0)).back().second, 0, 1e-9);
  lab.scene.viewSettings.graphsFromReference.reset();
  EXPECT_NEAR(body_path(lab, 1, 0).back(), 1, 1e-6);

  lab.scene.viewSettings.referenceBodyID.reset();
  lab.scene.viewSettings.measuringAxes = MeasuringAxes{{0, 0}, float(M_PI / 2)};
  const auto x = pairs_of(body_series(lab, 1, kPosX, kPosY, 0)).front();
  EXPECT_NEAR(x.first, 1, 1e-6);
  EXPECT_NEAR(x.second, -5, 1e-6);
  lab.scene.viewSettings.measuringAxes = MeasuringAxes{{5, 0}, float(M_PI / 2)};
  const auto moved = pairs_of(body_series(lab, 1, kPosX, kPosY, 0)).front();
  EXPECT_NEAR(moved.first, 1, 1e-6);
  EXPECT_NEAR(moved.second, 0, 1e-6);
}

}  // namespace
}  // namespace lab

namespace lab {
namespace {

// A ball falling at x = 2: the weight's moment about the origin is −2·m·g
// and its angular momentum about the origin 2·m·vy; about (2, 0) both vanish.
TEST(ReadoutSeries, TorqueAndAngularMomentumAboutTheAxesOrigin) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(test::body("ball", test::circle(0.1f), 2, 10));
  Lab lab = test::run(s, 60);
  const double m = lab.snapshot->bodies[0].mass, g = kG;
  const auto torque = body_series(lab, 0, kVelY, 42, 1);
  const auto momentum = body_series(lab, 0, kVelY, 43, 1);
  for (std::size_t i = 1; i < torque.size(); i += 2) {
    EXPECT_NEAR(torque[i + 1], -2 * m * g, 1e-4);
    EXPECT_NEAR(momentum[i + 1], 2 * m * momentum[i], 1e-6);
  }
  lab.scene.viewSettings.measuringAxes = MeasuringAxes{{2, 0}, 0};
  EXPECT_NEAR(body_series(lab, 0, kTime, 42, 0).back(), 0, 1e-4);
  EXPECT_NEAR(body_series(lab, 0, kTime, 43, 0).back(), 0, 1e-6);
}

// A free wheel turning about a centre of mass set off its origin keeps its
// angular momentum about the origin, and no torque acts on it.
TEST(ReadoutSeries, AngularMomentumAboutTheOriginOfAnOffCentreWheel) {
  SceneModel s = test::empty_scene({0, 0});
  BodyModel wheel = test::body("wheel", test::circle(0.5f), 1, 2);
  wheel.angularVelocity = 2;
  wheel.customCenterOfMass = Vector2{0.25f, 0};
  s.bodies.push_back(wheel);
  Lab lab = test::run(s, 60);
  const auto momentum = body_series(lab, 0, kTime, 43, 0);
  const auto torque = body_series(lab, 0, kTime, 42, 0);
  for (std::size_t i = 3; i < momentum.size(); i += 2) {
    EXPECT_NEAR(momentum[i + 1], momentum[2], 1e-5) << "t=" << momentum[i];
    EXPECT_NEAR(torque[i + 1], 0, 1e-3) << "t=" << torque[i];
  }
}

}  // namespace
}  // namespace lab
