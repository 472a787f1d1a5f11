/*
 * Builds small scenes whose outcome follows from a textbook formula, runs them through the lab and
 * returns one number per case to compare with that formula. The scene builders describe the
 * set-up; `applied` turns one into a running `Lab`; the measuring functions then step it, query a
 * reply and pull the number out of its JSON. The time step is one tick of 1/120 s, so 120 ticks
 * make a second. Where the JSON helpers find a value missing or not numeric they yield NaN, which
 * fails a tolerance check instead of passing by accident.
 */
#pragma once
// Textbook readings through the instruments, as one table that both builds
// run: natively under GoogleTest (instruments_textbook_test.cpp) and in wasm
// as a WASI program (wasm/instruments_textbook.cpp). Each row goes through
// the lab as the page would (apply, step, read a meter, a ruler, a gate, the
// details or the probe) and states why its tolerance is what it is.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "lab/apply_scene.h"
#include "lab/details.h"
#include "lab/instruments.h"
#include "lab/measures.h"
#include "tests/world_test_scenes.h"
#include "lab/lab_clock.h"

namespace lab::test::instruments {

// One row of the table. `measure` builds its own lab when called, so rows share no state and can
// run in any order. The check is absolute: `tolerance` has the unit of `expected`, not a fraction
// of it.
struct Case {
  const char* name;
  std::function<double()> measure;
  double expected;
  double tolerance;
  const char* why;
};

inline constexpr double kG = 9.81;
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kCoulomb = 8987551792.3;

inline Lab applied(SceneModel scene) {
  Lab lab;
  lab.scene = untitled_scene();
  apply_scene(lab, std::move(scene));
  return lab;
}

// Text that does not parse becomes a null value, which `number` turns into NaN.
inline Json reply(const std::string& text) {
  auto parsed = parse_json(text);
  return parsed.ok() ? *parsed : Json();
}

// NaN compares false with everything, so a reading that is absent cannot fall within a tolerance,
// even in rows that expect 0.
inline double number(const Json& j) { return j.is_number() ? j.get<double>() : std::nan(""); }

// Index `i` follows the order in which the scene lists its meters. The default key reads the
// present value; "caught" reads the value latched when the meter's condition was met.
inline double meter(const Lab& lab, std::size_t i, const char* key = "value") {
  const Json r = reply(instruments_reply(lab, -1));
  if (!r.is_object() || !r.contains("meters") || i >= r["meters"].size()) return std::nan("");
  const Json& m = r["meters"][i];
  return m.contains(key) ? number(m[key]) : std::nan("");
}

// The id joins target and quantity, so two meters on one target stay distinct as long as their
// quantities differ, as with Tension and Length on the spring.
inline MeterModel meter_on(const std::string& target, const std::string& quantity) {
  MeterModel m;
  m.id = "M-" + target + "-" + quantity;
  m.target = target;
  m.quantity = quantity;
  return m;
}

// The id comes from the property alone, so two controls of one property in the same scene would
// share an id. Pass no target for a property of the whole world, such as gravity.
inline ControlModel control_of(ControlProperty p, std::optional<UniqueID> target, float lo, float hi) {
  ControlModel c;
  c.id = "C" + std::to_string(int(p));
  c.property = p;
  c.target = std::move(target);
  c.minimum = lo;
  c.maximum = hi;
  return c;
}

// Looks the body up by its own index, not its place in the list. An unknown index falls back to
// the first body, so the snapshot must hold at least one. The reference points into the lab's
// snapshot; copy what you need before stepping again.
inline const BodySnapshot& live_body(const Lab& lab, int index) {
  for (const BodySnapshot& b : lab.snapshot->bodies) {
    if (b.index == index) return b;
  }
  return lab.snapshot->bodies.front();
}

// Takes the first row whose name matches exactly, symbols included. A renamed row therefore shows
// up as NaN.
inline double row(const std::string& details, const std::string& name) {
  const Json d = reply(details);
  if (!d.contains("rows")) return std::nan("");
  for (const Json& r : d["rows"]) {
    if (r["name"] == name) return number(r["value"]);
  }
  return std::nan("");
}

inline double reading_row(const std::string& readings, const std::string& name) { return row(readings, name); }

// A frictionless 30° wedge with a small box on it, released at rest.
inline SceneModel ramp() {
  SceneModel s = empty_scene();
  // Height that gives the 4 m base a 30° slope: 4 · tan 30° ≈ 2.309 m.
  const float h = float(4 * std::tan(kPi / 6));
  BodyModel wedge = body("wedge", polygon({{0, 0}, {4, 0}, {0, h}}), 0, 0, BodyType::staticBody);
  wedge.material.friction = 0;
  const double along = 0.4, lift = 0.1 + 0.003;  // half the box and a little skin
  // Starts 0.4 m along the base from the upright side, then moves out along the slope's normal
  // (sin 30°, cos 30°) by the lift. That puts the box's centre at about (0.452, 2.168), with its
  // underside 3 mm off the slope.
  const double px = along + lift * std::sin(kPi / 6), py = h - along * std::tan(kPi / 6) + lift * std::cos(kPi / 6);
  BodyModel box = body("box", test::box(0.2f, 0.2f), float(px), float(py));
  // The slope falls to the right, so the box turns clockwise to lie flat on it.
  box.transform.angle = float(-kPi / 6);
  box.material.friction = 0;
  s.bodies = {wedge, box};
  return s;
}

// A 1 kg ball on a 50 N/m spring of natural length 1 m from a ceiling,
// without damping, starting `stretch` past its natural length.
inline SceneModel hanging_spring(float stretch) {
  SceneModel s = empty_scene();
  // The slab is 0.1 m thick and centred at 2.05, so its underside is at y = 2, where the spring is
  // attached.
  BodyModel ceiling = body("ceiling", box(2, 0.1f), 0, 2.05f, BodyType::staticBody);
  BodyModel ball = body("ball", circle(0.1f), 0, 2 - 1 - stretch);
  // Density is mass over area: 1 / (π · 0.1²) makes the disc weigh 1 kg.
  ball.material.density = float(1 / (kPi * 0.01));
  JointModel spring = joint("spring", JointType::spring, "ceiling", "ball", {0, 2}, {0, 2 - 1 - stretch});
  spring.restLength = 1;
  spring.stiffness = 50;
  spring.damping = 0;
  s.bodies = {ceiling, ball};
  s.joints = {spring};
  // Callers read these by position: 0 is the tension, 1 the length.
  s.meters = {meter_on("spring", "Tension"), meter_on("spring", "Length")};
  return s;
}

// A bob on a 1 m rod from a pivot at the origin, released `degrees` from the vertical.
inline SceneModel pendulum(double degrees) {
  SceneModel s = empty_scene();
  // The angle is measured from straight down, so 30° puts the bob at (0.5, −0.866).
  const double a = degrees * kPi / 180;
  BodyModel pivot = body("pivot", circle(0.02f), 0, 0, BodyType::staticBody);
  BodyModel bob = body("bob", circle(0.05f), float(std::sin(a)), float(-std::cos(a)));
  // The bob has to block light for the photogate to see it pass.
  bob.light = LightKind::opaque;
  s.bodies = {pivot, bob};
  s.joints = {joint("rod", JointType::distance, "pivot", "bob", {0, 0}, bob.transform.position)};
  return s;
}

inline OpticalElement optical(const char* id, OpticsKind kind, Vector2 centre, double angle) {
  OpticalElement e;
  e.id = id;
  e.name = id;
  e.kind = kind;
  e.center = centre;
  e.angle = angle;
  e.length = 0.3;
  return e;
}

// A charge of 10 mC and 1 g moving at 2 m/s into a 1 T field, without gravity.
inline SceneModel circling_charge() {
  SceneModel s = empty_scene({0, 0});
  BodyModel p = body("p", circle(0.05f), 0, 0);
  // Mass over the disc's area, π · 0.05², gives 1 g. With the other values the radius is mv/(qB) =
  // 0.001 · 2 / (0.01 · 1) = 0.2 m, small beside the 10 m field.
  p.material.density = float(0.001 / (kPi * 0.0025));
  p.charge = 0.01f;
  p.velocity = {2, 0};
  FieldRegion field;
  field.id = "B";
  field.name = "B";
  field.kind = FieldKind::magnetic;
  field.width = field.height = 10;
  field.magneticField = 1;
  s.bodies = {p};
  s.fieldRegions = {field};
  return s;
}

inline double speedometer_at_the_bottom() {
  SceneModel s = ramp();
  MeterModel m = meter_on("box", "Speed");
  // The threshold is 1 m below the starting height, and must be taken before the scene is moved
  // into the lab.
  m.condition = "y < " + std::to_string(s.bodies[1].transform.position.y - 1);
  s.meters = {m};
  Lab lab = applied(std::move(s));
  // Dropping 1 m means sliding 2 m at g/2, about 0.90 s or 109 ticks. After 150 ticks the box has
  // slid about 3.8 m and is still on the slope.
  step(lab, 150);
  return meter(lab, 0, "caught");
}

inline double ruler_on_a_falling_ball() {
  SceneModel s = empty_scene();
  s.bodies = {body("ball", circle(0.1f), 0, 10)};
  Lab lab = applied(std::move(s));
  // The first end is tied to body 0 and falls with it; the second has no body and stays at the
  // start. Their distance is thus the length of the fall.
  measure_edit(lab, R"({"ruler":[{"point":[0,10],"body":0},{"point":[0,10]}]})");
  step(lab, 120);
  return number(reply(measures_reply(lab))["rulers"][0]["length"]);
}

// The largest reading of the swing back after the bob has passed the bottom.
inline double protractor_on_a_pendulum() {
  Lab lab = applied(pendulum(30));
  // The first point is the corner of the angle, the second rides on the bob and the third is fixed
  // straight below the pivot.
  measure_edit(lab, R"({"protractor":[{"point":[0,0]},{"point":[0.5,-0.8660254],"body":1},{"point":[0,-1]}]})");
  bool passed = false;
  double most = 0;
  // The far turning point comes after half a period, about 1.02 s or 122 ticks, so 150 ticks cover
  // it.
  for (int tick = 0; tick < 150; ++tick) {
    step(lab, 1);
    const double degrees = number(reply(measures_reply(lab))["protractors"][0]["degrees"]);
    // The starting 30° must not count, so recording begins near the bottom. There the bob turns
    // about 0.8° per tick, so a tick is sure to land within 1° of the vertical.
    passed = passed || degrees < 1;
    if (passed) most = std::max(most, degrees);
  }
  return most;
}

inline double photogate_period() {
  SceneModel s = pendulum(8);
  // A beam straight up through the bottom of the swing into a gate above it.
  s.optics = {optical("laser", OpticsKind::ray, {0, -1.3f}, kPi / 2),
              optical("gate", OpticsKind::detector, {0, -0.7f}, -kPi / 2)};
  Lab lab = applied(std::move(s));
  // The bob crosses the beam at about 0.50, 1.51 and 2.51 s. Three seconds therefore hold three
  // cuts, and first to third is one full period.
  step(lab, 360);
  return reading_row(photogate_readings(lab, 1), "Time per Two Interruptions");
}

inline double charge_probe(const char* what) {
  SceneModel s = empty_scene();
  BodyModel q = body("q", circle(0.05f), 0, 0, BodyType::staticBody);
  q.charge = 2e-6f;
  s.bodies = {q};
  const Lab lab = applied(std::move(s));
  // The point (0.3, 0.4) is 0.5 m from the charge, which gives about 71,900 V/m and 35,950 V. The
  // charge is static, so the lab need not be stepped.
  const Json p = reply(probe_reply(lab, 0.3, 0.4));
  if (std::string(what) == "E") return std::hypot(number(p["electric"][0]), number(p["electric"][1]));
  return number(p["potential"]);
}

inline double capacitor_field(double x, double y) {
  SceneModel s = empty_scene();
  FieldRegion plates;
  plates.id = "C";
  plates.name = "C";
  plates.kind = FieldKind::capacitor;
  plates.width = 2;
  plates.height = 0.5f;
  plates.voltage = 100;
  s.fieldRegions = {plates};
  const Lab lab = applied(std::move(s));
  // The vertical component: 100 V across 0.5 m is 200 V/m in size. Probe points must lie within
  // the 2 m by 0.5 m region.
  return number(reply(probe_reply(lab, x, y))["electric"][1]);
}

inline double circling_detail(const char* name) {
  Lab lab = applied(circling_charge());
  std::string details;
  // Read before any step, while the speed is still the 2 m/s given at the start.
  body_details_reply(lab, 0, details);
  return row(details, name);
}

// Half the widest distance from the start over one period: the radius run.
inline double circling_radius() {
  Lab lab = applied(circling_charge());
  double widest = 0;
  // One period is 2πm/(qB) ≈ 0.628 s, or 75.4 ticks, rounded up to 76. The charge starts on the
  // circle, so its greatest distance from the start is the diameter, 0.4 m.
  for (int tick = 0; tick < 76; ++tick) {
    step(lab, 1);
    const Vector2 p = live_body(lab, 0).position;
    widest = std::max(widest, std::hypot(double(p.x), double(p.y)));
  }
  return widest / 2;
}

// The fall's acceleration over the half second after gravity is turned to `g`.
inline double gravity_turned_mid_run(float g) {
  SceneModel s = empty_scene();
  s.bodies = {body("ball", circle(0.1f), 0, 50)};
  s.controls = {control_of(ControlProperty::gravity, std::nullopt, 0, 20)};
  Lab lab = applied(std::move(s));
  step(lab, 60);
  const double before = live_body(lab, 0).velocity.y;
  // A change that rebuilt the world would start its time again. The 60 ticks already run make 0.5
  // s; testing against 0.49 leaves room for rounding.
  if (set_control(lab, 0, g, true) != 0 || lab.snapshot->physicsTime < 0.49) return std::nan("");  // not rebuilt
  step(lab, 60);
  // Sixty ticks are 0.5 s, so at 19.62 m/s² the velocity changes by −9.81 m/s and the quotient is
  // −19.62.
  return (live_body(lab, 0).velocity.y - before) / 0.5;
}

// An actuator driving a slider at 0.5 m/s, turned to −1 m/s mid-run: its
// speed on the slot afterwards.
inline double actuator_turned_mid_run() {
  SceneModel s = empty_scene({0, 0});
  JointModel drive = joint("drive", JointType::actuator, "base", "slider", {0, 0}, {0, 0});
  drive.motorSpeed = 0.5f;
  s.bodies = {body("base", box(0.2f, 0.2f), 0, 0, BodyType::staticBody), body("slider", box(0.4f, 0.2f), 0, 0)};
  s.joints = {drive};
  s.meters = {meter_on("drive", "Speed on Slot")};
  // The range has to include the −1 m/s set later.
  s.controls = {control_of(ControlProperty::motorSpeed, "drive", -2, 2)};
  Lab lab = applied(std::move(s));
  step(lab, 60);
  set_control(lab, 0, -1, true);
  step(lab, 60);
  return meter(lab, 0);
}

// The table is built once, on the first call. Expected values come from the formulas alone; the
// lab runs when a row's `measure` is called.
inline const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"speedometer latched 1 m down a frictionless ramp: v = √(2gh)", speedometer_at_the_bottom, std::sqrt(2 * kG * 1),
       0.02, "the catch is interpolated between ticks; the contact skin and the solver add a few mm/s"},
      {"spring meter at equilibrium: F = kx = mg", [] {
         // Starting at the stretch mg/k = 9.81/50 ≈ 0.196 m balances the weight from the outset.
         Lab lab = applied(hanging_spring(float(kG / 50)));
         step(lab, 30);
         return meter(lab, 0);
       },
       kG, 0.01, "the ball stays at rest; only float rounding of the stretch"},
      {"spring meter mid-swing: Tension = k·(Length − L)", [] {
         Lab lab = applied(hanging_spring(0.4f));
         // The swing takes about 0.89 s, so 44 ticks (0.37 s) catch the ball while it is moving.
         // At rest, a tension and a length from different moments would agree and the row would
         // prove little.
         step(lab, 44);
         return meter(lab, 0) - 50 * (meter(lab, 1) - 1);
       },
       0, 0.05, "both meters read one snapshot; a readout from the sub-step's start is k·v·h ≈ 0.03 N off"},
      {"ruler fixed to a ball falling 1 s: ½gt²", ruler_on_a_falling_ball, 0.5 * kG, 0.01,
       "the world steps in 1/960 s, which puts the ball g·h·t/2 ≈ 5 mm ahead"},
      {"protractor on a pendulum released at 30° reads 30° on the far side", protractor_on_a_pendulum, 30, 0.3,
       "energy is kept by the bookkeeping; the far turning point lies between two ticks"},
      {"photogate through a pendulum's beam: period 2π√(L/g)(1 + θ²/16)", photogate_period,
       2 * kPi * std::sqrt(1 / kG) * (1 + std::pow(8 * kPi / 180, 2) / 16), 1.0 / 120,
       "cuts are taken at the recordings, one tick (1/120 s) apart"},
      {"probe beside a point charge: E = kq/r²", [] { return charge_probe("E"); }, kCoulomb * 2e-6 / 0.25, 1,
       "softened by ε = 1 mm: a relative 6e-6 at 0.5 m"},
      {"probe beside a point charge: V = kq/r", [] { return charge_probe("V"); }, kCoulomb * 2e-6 / 0.5, 0.5,
       "softened by ε = 1 mm: a relative 2e-6 at 0.5 m"},
      {"probe between capacitor plates: E = V/h", [] { return capacitor_field(0.3, 0.1); }, -200, 1e-9,
       "a uniform field along the plates' −y axis"},
      {"probe elsewhere between the plates: the same E", [] { return capacitor_field(-0.8, -0.2); }, -200, 1e-9,
       "a uniform field along the plates' −y axis"},
      {"details of a charge in a field: R = mv/(qB)", [] { return circling_detail("R = mv/|q|B"); }, 0.001 * 2 / 0.01,
       1e-6, "a 32-bit mass and speed"},
      {"details of a charge in a field: T = 2πm/(qB)", [] { return circling_detail("T = 2πm/|q|B"); },
       2 * kPi * 0.001 / 0.01, 1e-6, "a 32-bit mass"},
      {"the charge runs on a circle of that radius", circling_radius, 0.2, 0.002,
       "the widest point of a period lies between two ticks"},
      {"gravity turned off mid-run: the ball falls on at constant speed", [] { return gravity_turned_mid_run(0); }, 0,
       0.01, "the energy bookkeeping may trim the speed by a little"},
      {"gravity doubled mid-run: the ball falls at 2g", [] { return gravity_turned_mid_run(19.62f); }, -19.62, 0.05,
       "over 60 ticks of the new gravity"},
      {"actuator turned to −1 m/s mid-run: the slot meter reads it", actuator_turned_mid_run, -1, 0.001,
       "the motor holds its speed with force to spare"},
  };
  return table;
}

}  // namespace lab::test::instruments
