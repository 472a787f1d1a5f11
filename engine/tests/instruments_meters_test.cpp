// Meters, their latched values and live labels through the lab, and the
// instrument edits: what lab_instruments shows at a moment, and the mends
// (a meter on a removed body shows no value; a failing label formula shows
// its error and leaves the others).
#include <gtest/gtest.h>

#include <cmath>

#include "lab/readouts/shown_state.h"
#include "tests/instruments_textbook_cases.h"

namespace lab {
namespace {

using test::body;
using test::circle;
using test::instruments::applied;
using test::instruments::meter;
using test::instruments::meter_on;
using test::instruments::reply;

// A ball falling from 1 m with a speed meter that catches when it passes y = 0.
SceneModel falling_ball() {
  SceneModel s = test::empty_scene();
  s.bodies = {body("ball", circle(0.1f), 0, 1)};
  // The meter shows the speed all the time; the condition only decides when a value is caught
  // beside it.
  MeterModel m = meter_on("ball", "Speed");
  m.condition = "y < 0";
  s.meters = {m};
  return s;
}

TEST(InstrumentMeters, AConditionCatchesOnceAtTheInterpolatedCrossing) {
  Lab lab = applied(falling_ball());
  step(lab, 54);
  EXPECT_TRUE(lab.meterLatches.caught.empty()) << "still above 0 at 0.45 s";
  // The ball passes y = 0 at √(2/g), about 0.45 s and just after tick 54; these six ticks carry
  // the run to 0.5 s.
  step(lab, 6);
  ASSERT_EQ(lab.meterLatches.caught.size(), 1u);
  const Catch c = lab.meterLatches.caught.begin()->second;
  const double t = std::sqrt(2 / test::instruments::kG);
  // The tolerance is well below one tick of 1/120 s. A catch stamped with the end of its tick,
  // about 0.458 s, would fail, so the crossing has to be interpolated between ticks.
  EXPECT_NEAR(c.time, t, 0.002);
  EXPECT_NEAR(*c.value, test::instruments::kG * t, 0.03);
  step(lab, 60);
  EXPECT_EQ(meter(lab, 0, "caught"), *c.value) << "the catch stays while the run goes on";
  // The run is now at 1 s: the live speed is about 9.8 m/s, against about 4.4 m/s caught.
  EXPECT_GT(meter(lab, 0), *c.value + 5);

  // Shown as recorded, a reading before the catch has none.
  meters_as_recorded(lab, true);
  EXPECT_FALSE(reply(instruments_reply(lab, 0.2))["meters"][0].contains("caught"));
  EXPECT_TRUE(reply(instruments_reply(lab, 0.9))["meters"][0].contains("caught"));

  // Editing the condition lets it catch again; applying the scene clears it.
  ASSERT_EQ(instrument_edit(lab, R"({"meter":0,"condition":"y < -5"})"), 0);
  EXPECT_TRUE(lab.meterLatches.caught.empty());
  reset_scene(lab);
  EXPECT_TRUE(lab.meterLatches.caught.empty());
  EXPECT_TRUE(lab.meterLatches.asRecorded) << "a setting of the page survives the apply";
}

TEST(InstrumentMeters, AReadingAtARecordedTimeLeavesTheReviewAlone) {
  Lab lab = applied(falling_ball());
  step(lab, 60);
  // The run stands at 0.5 s, so this value has to come from the recording: the speed at 0.25 s is
  // g · 0.25.
  const double then = reply(instruments_reply(lab, 0.25))["meters"][0]["value"].get<double>();
  EXPECT_NEAR(then, test::instruments::kG * 0.25, 0.01);
  EXPECT_FALSE(lab.recording.reviewTime);
  review(lab, 0.1);
  EXPECT_NEAR(meter(lab, 0), test::instruments::kG * 0.1, 0.01) << "a negative time reads the reviewed moment";
  // Asks for another moment than the one under review; the reply must answer for 0.4 s without
  // moving the review from 0.1 s.
  reply(instruments_reply(lab, 0.4));
  EXPECT_EQ(*lab.recording.reviewTime, 0.1);
}

TEST(InstrumentMeters, AMeterOnARemovedBodyShowsNoValue) {
  SceneModel s = falling_ball();
  // Six ticks reach 0.05 s, before the removal; thirty more reach 0.3 s, after it. A reading at
  // 0.05 s must still find the body in the recording.
  s.bodies[0].removeCondition = "t > 0.1";
  Lab lab = applied(std::move(s));
  step(lab, 6);
  EXPECT_TRUE(std::isfinite(meter(lab, 0)));
  step(lab, 30);
  // A missing value is a missing key in the reply, not a zero or a null.
  EXPECT_FALSE(reply(instruments_reply(lab, -1))["meters"][0].contains("value"));
  EXPECT_TRUE(reply(instruments_reply(lab, 0.05))["meters"][0].contains("value")) << "it was there then";
}

TEST(InstrumentMeters, JointAndFormulaMeters) {
  SceneModel s = test::empty_scene();
  s.bodies = {body("hub", circle(0.1f), 0, 0, BodyType::staticBody), body("wheel", circle(0.5f), 0, 0)};
  JointModel motor = test::joint("motor", JointType::motor, "hub", "wheel", {0, 0}, {0, 0});
  motor.motorSpeed = 2;
  s.joints = {motor};
  MeterModel formula = meter_on("wheel", "Formula");
  formula.formula = "2 * m";
  formula.unit = "kg";
  s.meters = {meter_on("motor", "Angle Turned"), meter_on("motor", "Tension"), formula};
  Lab lab = applied(std::move(s));
  step(lab, 60);
  const Json r = reply(instruments_reply(lab, -1));
  // 2 rad/s for 60 ticks (0.5 s) turns the wheel by 1 rad, shown in degrees as about 57.3.
  EXPECT_NEAR(r["meters"][0]["value"].get<double>(), 2 * 0.5 * 180 / test::instruments::kPi, 0.5);
  EXPECT_EQ(r["meters"][0]["unit"], "°");
  EXPECT_FALSE(r["meters"][1].contains("value")) << "a motor has no tension";
  // The choices depend on what the meter sits on: a motor is not offered Tension, although a
  // stored meter may still ask for it.
  const Json choices = r["meters"][0]["choices"];
  EXPECT_EQ(choices, Json::parse(R"(["Length","Force","Angle Turned","Motor Torque","Motor Power","Torque"])"));
  // The wheel's mass is its area, π · 0.5² ≈ 0.785, at density 1, so 2 * m is about 1.571. The
  // unit is the one stored with the meter.
  EXPECT_NEAR(r["meters"][2]["value"].get<double>(), 2 * test::instruments::kPi * 0.25, 1e-5);
  EXPECT_EQ(r["meters"][2]["unit"], "kg");
}

TEST(InstrumentMeters, LabelsShowTheirFormulasAndTheirErrors) {
  SceneModel s = falling_ball();
  AnnotationModel a;
  // Each pair of braces is worked out on its own: one that does not compile shows its error, one
  // with an unknown name shows a question mark, and the rest still show their values. A brace that
  // is never closed stays as plain text.
  a.text = "t = {t} s, {2 +}, {nobody.x} and {1/4}";
  AnnotationModel b;
  b.text = "{unclosed";
  s.annotations = {a, b};
  Lab lab = applied(std::move(s));
  step(lab, 60);
  const Json labels = reply(instruments_reply(lab, -1))["labels"];
  EXPECT_EQ(labels[0], "t = 0.5 s, The formula ends too soon, ? and 0.25");
  EXPECT_EQ(labels[1], "{unclosed");
  // Set directly in the model with no step or apply after it, so the next reply has to format with
  // the scene's present settings. Only formula values change: 0.5 becomes 0.50.
  lab.scene.viewSettings.numberFormat = NumberFormat{NumberStyle::decimalPlaces, 2};
  EXPECT_EQ(reply(instruments_reply(lab, -1))["labels"][0], "t = 0.50 s, The formula ends too soon, ? and 0.25");
}

TEST(InstrumentMeters, EditsChangeTheModelOrSayWhyNot) {
  SceneModel s = falling_ball();
  s.controls = {test::instruments::control_of(ControlProperty::mass, "ball", 0, 1)};
  Lab lab = applied(std::move(s));
  const struct {
    const char* request;
    const char* message;
  } refused[] = {
      {"not json", "Δεν διαβάστηκε η ρύθμιση."},
      {R"({"meter":"first"})", "Δεν διαβάστηκε η ρύθμιση."},
      {R"({"style":"bar"})", "Δεν διαβάστηκε η ρύθμιση."},
      {R"({"meter":3})", "Δεν υπάρχει αυτός ο μετρητής."},
      {R"({"control":-1})", "Δεν υπάρχει αυτός ο ολισθητής."},
      {R"({"meter":0,"formula":"2 +","label":"kept out"})", "The formula ends too soon"},
  };
  // A refusal returns 1 and leaves its message in lab.result. The last row pairs a broken formula
  // with a good label, so the check after the loop shows that a request is taken whole or not at
  // all.
  for (const auto& r : refused) {
    EXPECT_EQ(instrument_edit(lab, r.request), 1) << r.request;
    EXPECT_EQ(std::string(lab.result.begin(), lab.result.end()), r.message) << r.request;
  }
  EXPECT_FALSE(lab.scene.meters[0].label) << "a refused edit changes nothing";

  ASSERT_EQ(instrument_edit(lab, R"({"meter":0,"style":"bar","label":"  v  ","minimum":0,"maximum":10})"), 0);
  // An unknown style does not refuse the edit: it returns 0 and the meter stays a bar. The label
  // sent before was trimmed of its outer spaces.
  ASSERT_EQ(instrument_edit(lab, R"({"meter":0,"style":"dial","unit":""})"), 0);
  const MeterModel& m = lab.scene.meters[0];
  EXPECT_EQ(m.style, MeterStyle::bar);
  EXPECT_EQ(*m.label, "v");
  EXPECT_EQ(*m.maximum, 10);

  // A new property brings its default range: 0 … max(2g, 20).
  ASSERT_EQ(instrument_edit(lab, R"({"control":0,"property":"Gravity g","style":"Number Field"})"), 0);
  EXPECT_EQ(lab.scene.controls[0].maximum, 20);
  EXPECT_EQ(lab.scene.controls[0].style, ControlStyle::numberField);
  // With g = 15 the default maximum becomes max(2 · 15, 20) = 30. The control goes by way of Mass
  // each time so that Gravity g counts as a new property again.
  lab.scene.worldSettings.gravity = {0, -15};
  ASSERT_EQ(instrument_edit(lab, R"({"control":0,"property":"Mass"})"), 0);
  // A maximum in the same request wins over the default of 30, whereas the minimum it leaves out
  // takes the default 0.
  ASSERT_EQ(instrument_edit(lab, R"({"control":0,"property":"Gravity g","maximum":25})"), 0);
  EXPECT_EQ(lab.scene.controls[0].minimum, 0);
  EXPECT_EQ(lab.scene.controls[0].maximum, 25) << "given after the default";
  ASSERT_EQ(instrument_edit(lab, R"({"control":0,"property":"Mass"})"), 0);
  ASSERT_EQ(instrument_edit(lab, R"({"control":0,"property":"Gravity g"})"), 0);
  EXPECT_EQ(lab.scene.controls[0].maximum, 30);
}

TEST(InstrumentMeters, MovesStayInTheView) {
  Lab lab = applied(falling_ball());
  // A finite position outside the view is pulled to its edge: y = 1.5 is stored as 1, x = 0.25 is
  // kept.
  move_instrument(lab, 0, 0, 0.25, 1.5);
  EXPECT_EQ(lab.scene.meters[0].position.x, 0.25f);
  EXPECT_EQ(lab.scene.meters[0].position.y, 1);
  // A move with one coordinate that is not finite is dropped whole: infinity is not pulled to the
  // edge, and the good coordinate beside it is not stored either. Moves that name no existing
  // instrument leave the meter alone too.
  move_instrument(lab, 0, 0, std::nan(""), 0.5);
  move_instrument(lab, 0, 0, 0.5, INFINITY);
  move_instrument(lab, 2, 0, 0.5, 0.5);
  move_instrument(lab, 0, 7, 0.5, 0.5);
  EXPECT_EQ(lab.scene.meters[0].position.x, 0.25f) << "NaN and infinities never reach the document";
  EXPECT_EQ(lab.scene.meters[0].position.y, 1);
}

TEST(InstrumentMeters, TheReplyNamesWhatEachInstrumentReads) {
  SceneModel s = falling_ball();
  ForceModel push;
  push.id = "F";
  push.name = "Push";
  push.body = "ball";
  push.x = "1";
  push.y = "0";
  push.torque = "0";
  s.forces = {push};
  SceneVariable k{"K", "k", 3, "N"};
  s.variables = {k};
  // The control points at the variable by its id "K", while the reply gives the name "k" that
  // formulas use, with the variable's own value and unit.
  s.controls = {test::instruments::control_of(ControlProperty::variable, "K", 0, 10)};
  Lab lab = applied(std::move(s));
  step(lab, 2);
  const Json r = reply(instruments_reply(lab, -1));
  EXPECT_EQ(r["meters"][0]["target"], "ball");
  EXPECT_EQ(r["meters"][0]["quantity"], "Speed");
  EXPECT_EQ(r["meters"][0]["unit"], "m/s");
  EXPECT_EQ(r["meters"][0]["condition"], "y < 0");
  EXPECT_EQ(r["controls"][0]["variable"], "k");
  EXPECT_EQ(r["controls"][0]["value"], 3);
  EXPECT_EQ(r["controls"][0]["unit"], "N");
  EXPECT_EQ(r["controls"][0]["style"], "Slider");
  EXPECT_EQ(r["forces"][0]["name"], "Push");
  // The components are stored as formula texts; the reply carries the numbers they evaluate to.
  EXPECT_EQ(r["forces"][0]["force"], Json::parse("[1,0]"));
  EXPECT_EQ(r["labels"], Json::array());
}

}  // namespace
}  // namespace lab
