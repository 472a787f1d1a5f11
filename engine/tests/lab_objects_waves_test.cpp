// Wave objects inside the running lab: strings and tanks on the world clock,
// the description's waves, tanks and marks, the frame's entries, the
// review copy, probe readings, clicks from impacts and the tones of
// lab_sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "domains/waves/doppler.h"
#include "lab/apply_scene.h"
#include "lab/domain_frame.h"
#include "lab/domain_readings.h"
#include "lab/lab_clock.h"
#include "lab/readouts/shown_state.h"
#include "lab/shown_waves.h"
#include "lab/sound_cues.h"
#include "tests/world_test_scenes.h"

namespace lab {
namespace {

WaveObject oscillating_string(const char* id) {
  WaveObject w = new_wave_object(StandardWaveKind::string, id, {0, 3});
  auto& s = std::get<WaveString>(w.kind);
  s.left = WaveString::Left::oscillator;
  s.probe = 1.5;
  s.marksNodes = true;
  return w;
}

// A string, a tank with one slit, a Doppler set-up and a photocell.
SceneModel wave_scene() {
  SceneModel s = test::empty_scene();
  s.waves.push_back(oscillating_string("S"));
  WaveObject tank = new_wave_object(StandardWaveKind::tank, "T", {0, -4});
  std::get<RippleTank>(tank.kind).barrier = RippleTank::Barrier::singleSlit;
  s.waves.push_back(tank);
  s.waves.push_back(new_wave_object(StandardWaveKind::doppler, "D", {0, 10}));
  s.waves.push_back(new_wave_object(StandardWaveKind::photocell, "P", {8, 0}));
  return s;
}

Json result_json(const Lab& lab) { return Json::parse(std::string(lab.result.begin(), lab.result.end())); }

Json frame_of(const Lab& lab) {
  JsonObject frame;
  add_domain_frame_members(lab, frame);
  return Json::parse(frame.str());
}

Json sounds(Lab& lab, int target, int wave, int listener = 0) {
  return Json::parse(take_sounds_json(lab, target, wave, listener));
}

TEST(LabObjectsWaves, TheDescriptionCarriesTheObjectsTheirTankGridsAndMarks) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, wave_scene()), kApplied);
  const Json d = result_json(lab)["lab"];
  ASSERT_EQ(d["waves"].size(), 4u);
  EXPECT_EQ(d["waves"][1]["kind"]["tank"]["_0"]["barrier"], "Single Slit");
  ASSERT_EQ(d["tanks"].size(), 1u);
  const Json& tank = d["tanks"]["T"];
  EXPECT_EQ(tank["columns"], 200);
  EXPECT_EQ(tank["rows"], 125);
  // Columns 63 and 64 of every row but the 7 within 0.15 m of the slit's centre.
  ASSERT_EQ(tank["walls"].size(), 2u * (125 - 7));
  EXPECT_EQ(tank["walls"][0], 63);  // round(2.5 / 0.04) = 63, halves away from zero
  EXPECT_EQ(tank["walls"][1], 64);
  EXPECT_EQ(tank["walls"][2], 200 + 63);
  // Only the string has its marks on: λ = 2 m, a fixed far end at 6 m.
  ASSERT_EQ(d["marks"].size(), 1u);
  EXPECT_EQ(d["marks"]["S"]["nodes"], Json::parse("[6,5,4,3,2,1,0]"));
  EXPECT_EQ(d["marks"]["S"]["antinodes"].size(), 6u);
  EXPECT_FALSE(d["marks"]["S"].contains("lines"));
}

TEST(LabObjectsWaves, StringsAndTanksFollowTheWorldClock) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, wave_scene()), kApplied);
  const WaveObject& string = lab.scene.waves[0];
  const WaveObject& tank = lab.scene.waves[1];
  ASSERT_TRUE(lab.objects.waves.string_state(string));
  EXPECT_EQ(lab.objects.waves.string_state(string)->time, 0);
  EXPECT_FALSE(lab.objects.waves.string_state(lab.scene.waves[2]));  // a Doppler set-up has none
  for (int i = 0; i < 10; ++i) step(lab, 12);
  const auto* s = lab.objects.waves.string_state(string);
  ASSERT_TRUE(s);
  EXPECT_LE(s->time, 1 + 1e-9);
  EXPECT_GT(s->time, 1 - s->dt);
  EXPECT_NEAR(lab.objects.waves.tank_state(tank)->time, 1, 0.02);

  const Json waves = frame_of(lab)["waves"];
  ASSERT_EQ(waves.size(), 4u);
  EXPECT_EQ(waves[0]["origin"], Json::parse("[0,3]"));
  ASSERT_EQ(waves[0]["string"].size(), 301u);
  EXPECT_EQ(waves[0]["string"][0].get<double>(), s->y[0]);
  EXPECT_FALSE(waves[1].contains("string"));
  EXPECT_TRUE(waves[2].contains("source") && waves[2].contains("fronts") && waves[2].contains("heard"));
  EXPECT_TRUE(waves[3].contains("electrons"));

  const std::vector<double> field = tank_field(lab, 1);
  ASSERT_EQ(field.size(), 125u * 200u);
  const auto* t = lab.objects.waves.tank_state(tank);
  for (std::size_t i = 0; i < field.size(); ++i) ASSERT_EQ(field[i], double(t->u[i]));
  EXPECT_TRUE(tank_field(lab, 0).empty());
  EXPECT_TRUE(tank_field(lab, 4).empty());
  EXPECT_TRUE(tank_field(lab, -1).empty());
}

// Changing the amplitude rebuilds the string from rest and replays it to
// the world's time: a linear string driven twice as hard moves exactly
// twice as far. A world gone back restarts it too.
TEST(LabObjectsWaves, AnEditedOrRewoundObjectStartsAgainFromRest) {
  const std::vector<WaveObject> once = {oscillating_string("S")};
  std::vector<WaveObject> twice = once;
  std::get<WaveString>(twice[0].kind).amplitude *= 2;
  waves::WaveRuntime runtime;
  runtime.advance(once, 3, waves::live_step_caps());
  const std::vector<double> y = runtime.string_state(once[0])->y;
  runtime.advance(twice, 3, waves::live_step_caps());
  const std::vector<double> doubled = runtime.string_state(once[0])->y;
  for (std::size_t i = 0; i < y.size(); ++i) ASSERT_EQ(doubled[i], 2 * y[i]) << i;

  waves::WaveRuntime fresh;
  fresh.advance(once, 1, waves::live_step_caps());
  runtime.advance(once, 1, waves::live_step_caps());
  EXPECT_EQ(runtime.string_state(once[0])->y, fresh.string_state(once[0])->y);
  runtime.advance({}, 1, waves::live_step_caps());
  EXPECT_FALSE(runtime.string_state(once[0]));
}

// A tank takes at most 400 steps per advance, a string at most 20 000 (a
// 3 mm string at 100 m/s steps every 0.1 µs); then their clocks jump.
TEST(LabObjectsWaves, AnAdvanceTakesABoundedNumberOfSteps) {
  WaveObject tank = new_wave_object(StandardWaveKind::tank, "T", {});
  WaveObject string = oscillating_string("S");
  std::get<WaveString>(string.kind).length = 0.003;
  std::get<WaveString>(string.kind).speed = 100;
  const std::vector<WaveObject> objects = {tank, string};
  waves::WaveRuntime runtime;
  runtime.advance(objects, 100, waves::live_step_caps());
  EXPECT_EQ(runtime.tank_state(tank)->time, 100);
  EXPECT_EQ(runtime.string_state(string)->time, 100);
  EXPECT_EQ(runtime.string_state(string)->probeTrace.size(), 20000u);  // one probe entry per step taken
}

// In review the string and tank shown are those of a copy brought to the
// review time (never past the live time); the live ones stay where they are.
TEST(LabObjectsWaves, ReviewShowsTheWavesAtTheReviewedTime) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, wave_scene()), kApplied);
  for (int i = 0; i < 20; ++i) step(lab, 12);
  const std::vector<double> live = tank_field(lab, 1);
  review(lab, 0.5);
  waves::WaveRuntime expected;
  expected.advance(lab.scene.waves, 0.5, waves::review_step_caps());
  const auto* shown = shown_waves(lab).tank_state(lab.scene.waves[1]);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->u, expected.tank_state(lab.scene.waves[1])->u);
  EXPECT_NE(tank_field(lab, 1), live);
  EXPECT_EQ(frame_of(lab)["waves"][0]["string"][100].get<double>(), expected.string_state(lab.scene.waves[0])->y[100]);
  review(lab, 50);  // later than anything recorded: the live time
  EXPECT_EQ(shown_waves(lab).tank_state(lab.scene.waves[1])->time, lab.objects.waves.tank_state(lab.scene.waves[1])->time);
  review(lab, -1);
  EXPECT_EQ(tank_field(lab, 1), live);
}

// The string's probe 1.5 m along it; the tank's where the waves of its two
// sources arrive half a wavelength apart, on a line of zero amplitude.
TEST(LabObjectsWaves, ProbesReadTheirPointAndItsAmplitude) {
  SceneModel s = test::empty_scene();
  s.waves.push_back(oscillating_string("S"));
  WaveObject tank = new_wave_object(StandardWaveKind::tank, "T", {});
  auto& t = std::get<RippleTank>(tank.kind);
  // Sources at (−3.4, ±0.6); at x = 0 the path difference is λ/2 = 1/3 m
  // where y solves r₁ − r₂ = 1/3 (found by halving the interval).
  double lo = -2.4, hi = 0;
  for (int i = 0; i < 60; ++i) {
    const double y = (lo + hi) / 2;
    const double d = std::hypot(3.4, y - 0.6) - std::hypot(3.4, y + 0.6);
    (d > 1.0 / 3 ? lo : hi) = y;
  }
  t.probe = Vector2{0, float(lo)};
  s.waves.push_back(tank);
  WaveObject loud = tank;
  loud.id = "T2";
  std::get<RippleTank>(loud.kind).probe = Vector2{0, 0};  // on the central maximum
  s.waves.push_back(loud);
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  for (int i = 0; i < 80; ++i) step(lab, 12);  // 8 s

  const Json r = Json::parse(domain_readings_json(lab, 2, 0));
  std::vector<std::string> names;
  for (const Json& row : r["rows"]) names.push_back(row["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Point P: x", "Displacement y", "Behind the Source 2πx/λ",
                                             "Phase φ = 2π(t/T − x/λ)"}));
  EXPECT_EQ(r["rows"][0]["value"], 1.5);
  EXPECT_NEAR(r["rows"][2]["value"].get<double>(), 2 * 3.14159265358979 * 1.5 / 2, 1e-9);
  ASSERT_GE(r["trace"].size(), 3u);
  EXPECT_LE(r["trace"].size(), 601u);
  EXPECT_NEAR(r["trace"].back()[0].get<double>(), 8, 0.01);

  const Json quiet = Json::parse(domain_readings_json(lab, 2, 1));
  ASSERT_EQ(quiet["rows"].size(), 5u);
  EXPECT_EQ(quiet["rows"][2]["name"], "(r₁ − r₂)/λ");
  EXPECT_NEAR(quiet["rows"][2]["value"].get<double>(), 0.5, 1e-6);
  EXPECT_NEAR(quiet["rows"][3]["value"].get<double>(), 0, 1e-6);
  const double still = quiet["rows"][4]["value"].get<double>();
  const double moving = Json::parse(domain_readings_json(lab, 2, 2))["rows"][4]["value"].get<double>();
  EXPECT_LT(still, 0.25 * moving);
  EXPECT_EQ(Json::parse(domain_readings_json(lab, 2, 3)), Json::parse(R"({"rows":[]})"));
}

// A 0.2 m ball of density 1 (0.126 kg) dropped 1 m hits the ground at
// about 4.4 m/s: one click of volume 4.4/6 and pitch 900/(√m + 0.4) Hz.
// A ball resting on the ground clicks never.
TEST(LabObjectsWaves, ImpactsClickAndRestingContactDoesNot) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(test::body("G", test::box(20, 1), 0, -0.5, BodyType::staticBody));
  s.bodies.push_back(test::body("Falling", test::circle(0.2f), -2, 1.2f));
  s.bodies.push_back(test::body("Resting", test::circle(0.2f), 2, 0.2f));
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  for (int i = 0; i < 30; ++i) step(lab, 2);  // 0.5 s: the fall takes 0.45 s
  const Json first = sounds(lab, 0, 0);
  ASSERT_EQ(first["clicks"].size(), 1u) << first;
  EXPECT_NEAR(first["clicks"][0]["volume"].get<double>(), std::sqrt(2 * 9.81) / 6, 0.03);
  EXPECT_NEAR(first["clicks"][0]["pitch"].get<double>(), 900 / (std::sqrt(3.14159265 * 0.04) + 0.4), 1);
  EXPECT_FALSE(first.contains("tone"));
  for (int i = 0; i < 60; ++i) step(lab, 2);
  EXPECT_EQ(sounds(lab, 0, 0)["clicks"].size(), 0u) << "both balls now rest";
}

TEST(LabObjectsWaves, OnlyTheEightMostRecentClicksWait) {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(test::body("G", test::box(40, 1), 0, -0.5, BodyType::staticBody));
  for (int i = 0; i < 12; ++i) s.bodies.push_back(test::body("B" + std::to_string(i), test::circle(0.2f), -11 + 2 * i, 1));
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  for (int i = 0; i < 30; ++i) step(lab, 2);
  EXPECT_EQ(sounds(lab, 0, 0)["clicks"].size(), 8u);
  EXPECT_EQ(sounds(lab, 0, 0)["clicks"].size(), 0u);
  ASSERT_EQ(reset_scene(lab), kApplied);
  EXPECT_EQ(lab.clicks.size(), 0u);
}

TEST(LabObjectsWaves, TonesFollowTheirSourceOrWhatAListenerHears) {
  SceneModel s = wave_scene();
  WaveObject pulse = new_wave_object(StandardWaveKind::string, "Pulse", {});
  s.waves.push_back(pulse);
  // Leaving a listener at the track's start at 40 m/s: 20·3/43 Hz, a tone of 31 Hz.
  WaveObject racing = new_wave_object(StandardWaveKind::doppler, "Fast", {});
  auto& fast = std::get<DopplerSetup>(racing.kind);
  fast.frequency = 20;
  fast.sourceSpeed = 40;
  fast.length = 300;
  fast.listenersFromStart = std::vector<std::array<double, 2>>{{150, 0}, {0, 0}};
  s.waves.push_back(racing);
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  for (int i = 0; i < 50; ++i) step(lab, 12);  // 5 s: the default source nears its first listener
  struct Case {
    int target, wave, listener;
    std::optional<double> tone;
  };
  const DopplerSetup& doppler = std::get<DopplerSetup>(s.waves[2].kind);
  const auto heard = waves::heard_frequency(doppler, 5, waves::doppler_listeners(doppler)[0]);
  ASSERT_TRUE(heard);
  const double ahead = 440 * *heard / 2;
  EXPECT_GT(ahead, 440);
  const auto behind = waves::heard_frequency(fast, 5, waves::doppler_listeners(fast)[1]);
  ASSERT_TRUE(behind);
  EXPECT_NEAR(*behind, 20.0 * 3 / 43, 1e-9);
  const Case cases[] = {
      {1, 0, 0, 440}, {2, 0, 0, std::nullopt},  // an oscillating string: its own tone only
      {1, 1, 0, 440}, {2, 1, 0, std::nullopt},  // a tank likewise
      {1, 2, 0, 440}, {2, 2, 0, ahead},         // Doppler: the source, or what listener 0 hears
      {2, 2, 2, std::nullopt},                  // there are two listeners
      {1, 3, 0, std::nullopt},                  // a photocell is silent
      {1, 4, 0, std::nullopt},                  // a pulse string too
      {2, 5, 1, std::nullopt},                  // below 40 Hz
      {0, 0, 0, std::nullopt}, {1, 9, 0, std::nullopt}, {1, -1, 0, std::nullopt}, {3, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.target) + " " + std::to_string(c.wave) + " " + std::to_string(c.listener));
    const Json reply = sounds(lab, c.target, c.wave, c.listener);
    EXPECT_EQ(reply["clicks"], Json::array());
    if (c.tone) {
      EXPECT_NEAR(reply["tone"].get<double>(), *c.tone, 1e-9);
    } else {
      EXPECT_FALSE(reply.contains("tone"));
    }
  }
}

}  // namespace
}  // namespace lab
