// Rulers, protractors, photogates and the exercise statistic through the lab.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/instruments_textbook_cases.h"

namespace lab {
namespace {

using test::body;
using test::circle;
using test::instruments::applied;
using test::instruments::number;
using test::instruments::reply;

// The radius is 0.1, so a point at x = 0.1 and the ball's height sits on its right edge.
SceneModel falling_ball(float height = 10) {
  SceneModel s = test::empty_scene();
  s.bodies = {body("ball", circle(0.1f), 0, height)};
  return s;
}

TEST(Measures, ARulerOnAFallingBallLengthensFromItsFixedEnd) {
  Lab lab = applied(falling_ball());
  // The first point names body 0 and travels with it; the second names none and stays in the
  // world.
  ASSERT_EQ(measure_edit(lab, R"({"ruler":[{"point":[0.1,10],"body":0},{"point":[3,10]}]})"), 0);
  const RulerMeasurement& r = lab.scene.rulers[0];
  EXPECT_EQ(r.startBody, "ball");
  EXPECT_FLOAT_EQ(r.startPoint.x, 0.1f) << "stored in the ball's frame";
  EXPECT_FALSE(r.endBody);
  // Sixty ticks are half a second, a fall of about 1.2 m.
  step(lab, 60);
  const Json ruler = reply(measures_reply(lab))["rulers"][0];
  EXPECT_EQ(ruler["fixed"], Json::parse("[true,false]"));
  EXPECT_EQ(ruler["end"], Json::parse("[3,10]"));
  // The drop comes from the snapshot, not from a formula, so the ruler is checked against the
  // simulated position and integration error plays no part. The horizontal leg stays 3 - 0.1 =
  // 2.9.
  const double drop = 10 - lab.snapshot->bodies[0].position.y;
  EXPECT_NEAR(number(ruler["dy"]), drop, 1e-5);
  EXPECT_NEAR(number(ruler["length"]), std::hypot(2.9, drop), 1e-5);
  EXPECT_NEAR(number(ruler["angle"]), std::atan2(drop, 2.9) * 180 / test::instruments::kPi, 1e-3);

  // Poses given for review: the ball where the array puts it.
  const Json at = reply(measures_reply_at(lab, "[1,5,0,0,0,0]"))["rulers"][0];
  // The first three numbers put the ball at (1, 5) with angle 0, so the stored local point (0.1,
  // 0) lands at (1.1, 5).
  EXPECT_EQ(at["start"], Json::parse("[1.1,5]"));
  const Json unreadable = reply(measures_reply_at(lab, "nonsense"))["rulers"][0];
  EXPECT_EQ(unreadable["start"], ruler["start"]) << "text that does not decode counts as no poses";
}

TEST(Measures, NewMeasuresTakeTheFirstFreeNumber) {
  Lab lab = applied(falling_ball());
  const char* add = R"({"ruler":[{"point":[0,0]},{"point":[1,0]}]})";
  measure_edit(lab, add);
  measure_edit(lab, add);
  EXPECT_EQ(lab.scene.rulers[0].label, "Ruler 1");
  EXPECT_EQ(lab.scene.rulers[1].label, "Ruler 2");
  EXPECT_NE(lab.scene.rulers[0].id, lab.scene.rulers[1].id);
  // Removing index 0 moves "Ruler 2" down to it. The next ruler is appended at index 1 but takes
  // the freed number 1, so labels need not follow list order.
  EXPECT_EQ(measure_edit(lab, R"({"removeRuler":0})"), 0);
  measure_edit(lab, add);
  EXPECT_EQ(lab.scene.rulers[1].label, "Ruler 1");

  // Each request must be refused with 1: empty text, an array in place of an object, a ruler with
  // one point, an index past the end, a protractor with two points, and a coordinate that is not a
  // number.
  for (const char* nothing : {"", "[]", R"({"ruler":[{"point":[0,0]}]})", R"({"removeRuler":7})",
                              R"({"protractor":[{"point":[0,0]},{"point":[1,0]}]})",
                              R"({"ruler":[{"point":[0,"x"]},{"point":[1,0]}]})"}) {
    EXPECT_EQ(measure_edit(lab, nothing), 1) << nothing;
  }
  // Two rulers remain, so no refused request added or removed one.
  EXPECT_EQ(lab.scene.rulers.size(), 2u);
}

TEST(Measures, ProtractorsReadTheAngleBetweenTheirArms) {
  // The first point is the vertex and the other two end the arms. Swapping the arms still gives
  // 90, so the angle has no sign; an arm of zero length gives 0 instead of NaN; opposite arms give
  // 180.
  struct Row {
    const char* request;
    double degrees;
  } rows[] = {
      {R"({"protractor":[{"point":[0,0]},{"point":[1,0]},{"point":[0,2]}]})", 90},
      {R"({"protractor":[{"point":[0,0]},{"point":[0,2]},{"point":[1,0]}]})", 90},
      {R"({"protractor":[{"point":[0,0]},{"point":[0,0]},{"point":[1,0]}]})", 0},
      {R"({"protractor":[{"point":[1,1]},{"point":[2,1]},{"point":[0,1]}]})", 180},
      {R"({"protractor":[{"point":[0,0]},{"point":[1,0]},{"point":[1,1]}]})", 45},
  };
  for (const Row& row : rows) {
    Lab lab = applied(falling_ball());
    ASSERT_EQ(measure_edit(lab, row.request), 0);
    const Json p = reply(measures_reply(lab))["protractors"][0];
    EXPECT_NEAR(number(p["degrees"]), row.degrees, 1e-4) << row.request;
    EXPECT_EQ(p["label"], "Angle 1");
    // No point in these requests names a body, so none is fixed to one.
    EXPECT_EQ(p["fixed"], Json::parse("[false,false,false]"));
  }
}

// A pendulum through a beam: every pass cuts the light once; resetting
// the scene clears the log.
TEST(Measures, PhotogatesCountPassesAndStartAgainOnReset) {
  SceneModel s = test::instruments::pendulum(8);
  // The laser at y = -1.3 shines straight up at the gate at y = -0.7, so the bob cuts the beam at
  // the lowest point of its swing.
  s.optics = {test::instruments::optical("laser", OpticsKind::ray, {0, -1.3f}, test::instruments::kPi / 2),
              test::instruments::optical("gate", OpticsKind::detector, {0, -0.7f}, -test::instruments::kPi / 2)};
  Lab lab = applied(std::move(s));
  // Before any pass there is only the count; the time rows appear once there are interruptions to
  // measure.
  EXPECT_EQ(photogate_readings(lab, 1), R"({"lit":true,"rows":[{"digits":0,"name":"Interruptions","unit":"","value":0}]})");
  // 360 ticks are 3 s. With a period of 2.0085 s, a swing from its turning point crosses at about
  // 0.50, 1.51 and 2.51 s, hence three interruptions.
  step(lab, 360);
  const Json r = reply(photogate_readings(lab, 1));
  EXPECT_EQ(r["rows"][0]["value"], 3);
  ASSERT_EQ(r["rows"].size(), 4u);
  EXPECT_EQ(r["rows"][1]["name"], "Last Dark Time");
  const double dark = number(r["rows"][1]["value"]);
  EXPECT_NEAR(dark, 0.1 / 0.437, 0.03) << "the bob's 10 cm at its lowest speed of 0.44 m/s";
  EXPECT_NEAR(number(r["rows"][2]["value"]), 2.0085 / 2, 1.0 / 120) << "Time Between Interruptions: half a period";
  EXPECT_EQ(photogate_readings(lab, 0), R"({"rows":[]})") << "the laser is no photogate";
  // The scene has two optics, so index 2 is out of range and gives empty rows, not an error.
  EXPECT_EQ(photogate_readings(lab, 2), R"({"rows":[]})");
  reset_scene(lab);
  EXPECT_EQ(reply(photogate_readings(lab, 1))["rows"][0]["value"], 0);
}

TEST(Measures, TheExerciseStatisticOnTheRun) {
  SceneModel s = falling_ball(2);
  // The ground's top is at y = 0, so the ball touches down with its centre at 0.1.
  s.bodies.push_back(body("ground", test::box(4, 1), 0, -0.5f, BodyType::staticBody));
  Lab lab = applied(std::move(s));
  step(lab, 120);
  // `extra` is spliced in just before the closing brace, so it must begin with its own comma.
  auto measure = [&](const char* statistic, const char* quantity, const char* extra = "") {
    return exercise_measure(lab, std::string(R"({"question":"?","quantity":")") + quantity + R"(","statistic":")" +
                                     statistic + R"(","unit":"","tolerance":0,"bodyID":"ball")" + extra + "}");
  };
  // The centre falls from 2 to 0.1, which is 1.9 m and takes about 0.62 s, well inside the 1 s
  // run.
  const double landing = std::sqrt(2 * 1.9 / test::instruments::kG);
  EXPECT_NEAR(measure("firstContactTime", "Speed"), landing, 0.01);
  // The last sample before the landing lies up to a tick (1/120 s) before it.
  EXPECT_NEAR(measure("maximum", "Speed"), test::instruments::kG * landing, test::instruments::kG / 120);
  EXPECT_NEAR(measure("valueAtTime", "Pos Y", R"(,"time":0.25)"), 2 - 0.5 * test::instruments::kG * 0.0625, 0.01);
  EXPECT_NEAR(measure("final", "Pos Y"), 0.1, 0.01);
  EXPECT_TRUE(std::isnan(measure("valueAtTime", "Pos Y", R"(,"time":5)"))) << "after the run";
  EXPECT_TRUE(std::isnan(measure("period", "Pos Y"))) << "no swing";
  EXPECT_TRUE(std::isnan(measure("maximum", "No Such Quantity")));
  // Text that does not parse, and an exercise lacking its unit, tolerance and body, both give NaN
  // rather than a number that could pass for a result.
  EXPECT_TRUE(std::isnan(exercise_measure(lab, "{")));
  EXPECT_TRUE(std::isnan(exercise_measure(lab, R"({"question":"?","quantity":"Speed","statistic":"maximum"})")));
}

}  // namespace
}  // namespace lab
