// The detail view of a body and the field probe through the lab.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/instruments_textbook_cases.h"

namespace lab {
namespace {

using test::body;
using test::box;
using test::circle;
using test::instruments::applied;
using test::instruments::kCoulomb;
using test::instruments::kPi;
using test::instruments::number;
using test::instruments::reply;

// Checks the status on the way and returns the parsed reply, so callers can go straight to the
// rows.
Json details(const Lab& lab, int index, int expectedStatus = 0) {
  std::string json;
  EXPECT_EQ(body_details_reply(lab, index, json), expectedStatus);
  return reply(json);
}

bool has_row(const Json& d, const std::string& name) {
  for (const Json& r : d["rows"]) {
    if (r["name"] == name) return true;
  }
  return false;
}

// The scene has one body, so 1 is the first index past the end. A refusal still leaves valid JSON
// in the text, the empty object.
TEST(BodyDetails, AnIndexOutsideTheScene) {
  const Lab lab = applied(test::instruments::circling_charge());
  std::string json;
  EXPECT_EQ(body_details_reply(lab, 1, json), 1);
  EXPECT_EQ(json, "{}");
  EXPECT_EQ(body_details_reply(lab, -1, json), 1);
}

TEST(BodyDetails, AChargeAtRestInAFieldHasNoForceAndNoRadius) {
  SceneModel s = test::instruments::circling_charge();
  s.bodies[0].velocity = {0, 0};
  const Lab lab = applied(std::move(s));
  const Json d = details(lab, 0);
  EXPECT_EQ(test::instruments::row(d.dump(), "F = |q|vB"), 0);
  EXPECT_EQ(test::instruments::row(d.dump(), "R = mv/|q|B"), 0);
  // The period does not depend on the speed, so it stays while force and radius are 0. With m =
  // 0.001 and |q|B = 0.01 it is 2π · 0.1 ≈ 0.628.
  EXPECT_NEAR(test::instruments::row(d.dump(), "T = 2πm/|q|B"), 2 * kPi * 0.001 / 0.01, 1e-6);
  EXPECT_EQ(test::instruments::row(d.dump(), "B"), 1);
}

TEST(BodyDetails, OscillationRowsOnlyForAnOscillator) {
  SceneModel s = test::instruments::hanging_spring(0.3f);
  // Becomes index 2, after the ceiling (0) and the hanging body (1).
  s.bodies.push_back(body("free", circle(0.1f), 3, 0));
  Lab lab = applied(std::move(s));
  step(lab, 12);
  const Json spring = details(lab, 1), free = details(lab, 2);
  EXPECT_TRUE(has_row(spring, "Displacement x"));
  EXPECT_TRUE(has_row(spring, "Period T"));
  EXPECT_FALSE(has_row(spring, "Damping Λ")) << "undamped";
  EXPECT_FALSE(has_row(spring, "A(t)/A(t+T) = e^ΛT"));
  EXPECT_FALSE(has_row(free, "Displacement x"));
  EXPECT_TRUE(has_row(free, "Speed"));
  EXPECT_NEAR(test::instruments::row(spring.dump(), "Constant D"), 50, 1e-9);
  EXPECT_FALSE(details(lab, 0)["rows"].empty()) << "the ceiling has its quantities but no torques";
  EXPECT_FALSE(has_row(details(lab, 0), "Στ"));
}

TEST(BodyDetails, TorquesAboutTheOriginAndTheBounce) {
  SceneModel s = test::empty_scene();
  BodyModel ball = body("ball", circle(0.1f), 2, 1);
  ball.material.restitution = 0.5f;
  // The ground's top is at y = −0.5 + 0.5 = 0 and the ball's lowest point at 1 − 0.1 = 0.9, so the
  // ball falls 0.9 before it bounces.
  BodyModel ground = body("ground", box(8, 1), 0, -0.5f, BodyType::staticBody);
  ground.material.restitution = 0.5f;
  s.bodies = {ball, ground};
  Lab lab = applied(std::move(s));
  Json d = details(lab, 0);
  // The weight m·g at x = 2 turns the ball about the origin by −2·m·g.
  const double mg = kPi * 0.01 * test::instruments::kG;
  EXPECT_NEAR(test::instruments::row(d.dump(), "τ Fg"), -2 * mg, 1e-4);
  // Before contact the weight is the only force on the ball, so the sum equals its torque.
  EXPECT_NEAR(test::instruments::row(d.dump(), "Στ"), -2 * mg, 1e-4);
  EXPECT_FALSE(d.contains("collision"));
  step(lab, 70);
  d = details(lab, 0);
  ASSERT_TRUE(d.contains("collision"));
  const Json c = d["collision"];
  EXPECT_EQ(c["other"], "ground");
  EXPECT_EQ(c["againstFixed"], true);
  // Free fall over 0.9 takes √(2 · 0.9 / g), about 0.43 s for g near 9.81.
  EXPECT_NEAR(number(c["time"]), std::sqrt(2 * 0.9 / test::instruments::kG), 0.005);
  EXPECT_NEAR(number(c["restitution"]), 0.5, 0.05);
  EXPECT_LT(number(c["kineticAfter"]), number(c["kineticBefore"]));
}

TEST(FieldProbe, OnlyGravityWithoutSources) {
  SceneModel s = test::empty_scene({0, -1.62f});
  s.bodies = {body("rock", circle(0.5f), 0, 0)};
  const Lab lab = applied(std::move(s));
  EXPECT_EQ(probe_reply(lab, 1, 2), R"({"gravity":[0,-1.6200000047683716]})");
  // A coordinate that is not a number leaves the uniform gravity as it is. The answer is compared
  // as text, so the float −1.62 shows all the digits it has as a double.
  EXPECT_EQ(probe_reply(lab, NAN, 2), R"({"gravity":[0,-1.6200000047683716]})");
}

TEST(FieldProbe, AtAPointChargeTheFieldVanishes) {
  SceneModel s = test::empty_scene();
  BodyModel q = body("q", circle(0.05f), 1, 1, BodyType::staticBody);
  q.charge = 1e-9f;
  BodyModel probe = body("probe", circle(0.05f), 5, 5);
  // A charge of 1 about 5.7 away would add some 1.6e9 to the potential, so the check below fails
  // clearly if the probe body counts as a source.
  probe.charge = 1;
  probe.isProbe = true;
  s.bodies = {q, probe};
  const Lab lab = applied(std::move(s));
  const Json p = reply(probe_reply(lab, 1, 1));
  EXPECT_EQ(p["electric"], Json::parse("[0,0]"));
  // At zero distance the potential is taken as at a distance of 0.001, which keeps it finite:
  // about 8.99e9 · 1e-9 / 0.001 ≈ 8990.
  EXPECT_NEAR(number(p["potential"]), kCoulomb * double(1e-9f) / 0.001, 1e-6) << "the probe body is no source";
  EXPECT_FALSE(p.contains("gravitationalPotential"));
}

TEST(FieldProbe, GravitationAndWires) {
  SceneModel s = test::empty_scene();
  s.worldSettings.universalGravitation = true;
  s.worldSettings.gravitationalConstant = 1;
  BodyModel mass = body("mass", circle(0.1f), 0, 0, BodyType::staticBody);
  mass.material.density = float(1 / (kPi * 0.01));  // 1 kg
  BodyModel wire = body("wire", circle(0.01f), 10, 0, BodyType::staticBody);
  // Without density the wire has no mass, so the gravity checked below is that of the mass alone.
  wire.material.density = 0;
  wire.wire = Wire{2, std::nullopt};
  s.bodies = {mass, wire};
  const Lab lab = applied(std::move(s));
  const Json p = reply(probe_reply(lab, 0, 2));
  EXPECT_NEAR(number(p["gravity"][1]), -1.0 / 4, 1e-6) << "Gm/r² towards the mass, in place of the scene's g";
  EXPECT_NEAR(number(p["gravitationalPotential"]), -1.0 / 2, 1e-6);
  // The wire at (10, 0) with 2 A: μ0·I/(2πr) = 2e-7·2/√104, turning about it.
  const double r2 = 104, b = 1.2566370614359173e-06 * 2 / (2 * kPi * r2);
  // b carries one extra 1/r, so multiplying it by the offset from the wire (−10, 2), turned a
  // quarter to (−2, −10), gives the components without a square root.
  EXPECT_NEAR(number(p["magnetic"][0]), -b * 2, 1e-15);
  EXPECT_NEAR(number(p["magnetic"][1]), b * -10, 1e-15);
}

TEST(FieldProbe, PressureGrowsWithDepthInALiquid) {
  SceneModel s = test::empty_scene();
  FieldRegion tank;
  tank.id = "T";
  tank.name = "T";
  tank.kind = FieldKind::fluid;
  tank.width = 2;
  tank.height = 1;
  tank.liquid = FluidLiquid{1.2f, 0, 0};
  s.fieldRegions = {tank};
  const Lab lab = applied(std::move(s));
  EXPECT_EQ(number(reply(probe_reply(lab, -1, 0.5))["pressure"]), 0) << "at the highest corner";
  // The tank is centred on the origin, so its surface is at 0.5 and y = −0.2 lies 0.7 deep: 1000 ·
  // 1.2 · 9.81 · 0.7 ≈ 8240.
  EXPECT_NEAR(number(reply(probe_reply(lab, 0.3, -0.2))["pressure"]), 1000 * double(1.2f) * double(9.81f) * 0.7, 1e-6);
  EXPECT_FALSE(reply(probe_reply(lab, 0, 0.51)).contains("pressure")) << "just outside";
}

}  // namespace
}  // namespace lab
