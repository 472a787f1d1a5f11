// Springs, formula forces, conditions and energy: motions a teacher checks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/forces/energy_bookkeeping.h"
#include "forces_test_scenes.h"

namespace lab {
namespace {

using test::ball;
using test::joint;
using test::live;

// x(t) of body `i` sampled every tick until `seconds`; times of the upward
// zero crossings about `centre`, interpolated between ticks.
std::vector<double> upward_crossings(Lab& lab, std::size_t i, double centre, double seconds) {
  std::vector<double> out;
  double lastT = lab.snapshot->physicsTime, lastX = live(lab, i)->GetPosition().x - centre;
  while (lab.snapshot->physicsTime < seconds) {
    step(lab, 1);
    const double t = lab.snapshot->physicsTime, x = live(lab, i)->GetPosition().x - centre;
    if (lastX < 0 && x >= 0) out.push_back(lastT + (t - lastT) * -lastX / (x - lastX));
    lastT = t;
    lastX = x;
  }
  return out;
}

SceneModel spring_scene(float stiffness, float damping, float mass) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("Wall", 0.05f, 1, 0, 0, BodyType::staticBody));
  s.bodies.push_back(ball("Mass", 0.05f, mass, 1.1f, 0));
  JointModel j = joint("Spring", JointType::spring, "Wall", "Mass", {0, 0}, {1.1f, 0});
  j.restLength = 1;
  j.stiffness = stiffness;
  j.damping = damping;
  s.joints.push_back(j);
  return s;
}

// An engine spring (k = 50, m = 1: √(k·w)·h ≈ 0.007) swings with
// T = 2π·√(m/k); five periods measured between crossings, within 0.2 %.
TEST(ForcesMotion, SpringMassPeriod) {
  for (float m : {1.0f, 4.0f}) {
    SCOPED_TRACE(m);
    Lab lab;
    ASSERT_EQ(apply_scene(lab, spring_scene(50, 0, m)), kApplied);
    ASSERT_GE(lab.adapter->jointRecords[0].engineSpring, 0);
    const std::vector<double> c = upward_crossings(lab, 1, 1, 7 * 2 * M_PI * std::sqrt(m / 50.0));
    ASSERT_GE(c.size(), 6u);
    EXPECT_NEAR((c[5] - c[0]) / 5 / (2 * M_PI * std::sqrt(m / 50.0)), 1.0, 0.002);
  }
}

// A damped engine spring loses amplitude at the rate c/(2m).
TEST(ForcesMotion, DamperTakesEnergyOut) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, spring_scene(50, 1, 1)), kApplied);
  test::run_for(lab, 4);
  const double x = live(lab, 1)->GetPosition().x - 1, v = live(lab, 1)->GetLinearVelocity().x;
  const double amplitude = std::sqrt(x * x + v * v / 50);
  EXPECT_NEAR(amplitude / (0.1 * std::exp(-0.5 * lab.snapshot->physicsTime)), 1.0, 0.02);
}

// A separator pushes only while shorter than its rest length.
TEST(ForcesMotion, SeparatorOnlyPushes) {
  for (float start : {0.9f, 1.1f}) {
    SCOPED_TRACE(start);
    SceneModel s = spring_scene(50, 0, 1);
    s.bodies[1].transform.position.x = start;
    s.joints[0].type = JointType::separator;
    s.joints[0].anchorB = {start, 0};
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    step(lab, 1);
    const double v = live(lab, 1)->GetLinearVelocity().x;
    if (start < 1) {
      EXPECT_GT(v, 0);
    } else {
      EXPECT_EQ(v, 0);
    }
  }
}

// The mechanical energy of the bodies and springs, from the body states.
double energy(Lab& lab, double k, double rest) {
  double e = 0;
  for (const b2Body* b : lab.adapter->bodies) {
    if (!b || b->GetType() != b2_dynamicBody) continue;
    const b2Vec2 v = b->GetLinearVelocity();
    const b2Vec2 c = b->GetLocalCenter();
    const double inertia = b->GetInertia() - b->GetMass() * b2Dot(c, c);
    e += 0.5 * b->GetMass() * b2Dot(v, v) + 0.5 * inertia * b->GetAngularVelocity() * b->GetAngularVelocity() +
         b->GetMass() * 9.81f * b->GetWorldCenter().y;
  }
  const EngineSpring& s = lab.adapter->springs[0];
  const double d = (s.bodyB->GetWorldPoint(s.localAnchorB) - s.bodyA->GetWorldPoint(s.localAnchorA)).Length();
  return e + 0.5 * k * (d - rest) * (d - rest);
}

// A spring pendulum under gravity with nothing that takes energy out keeps
// its energy within 0.1 % over 10 s: the bookkeeping gives back the drift
// of the stepping.
SceneModel spring_pendulum() {
  SceneModel s = test::empty_scene({0, -9.81f});
  s.bodies.push_back(ball("Pivot", 0.05f, 1, 0, 0, BodyType::staticBody));
  s.bodies.push_back(ball("Bob", 0.05f, 1, 0.8f, -0.8f));
  JointModel j = joint("Spring", JointType::spring, "Pivot", "Bob", {0, 0}, {0.8f, -0.8f});
  j.restLength = 1;
  j.stiffness = 40;
  j.damping = 0;
  s.joints.push_back(j);
  return s;
}

TEST(ForcesMotion, FrictionlessElasticSystemKeepsItsEnergy) {
  const SceneModel s = spring_pendulum();
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  ASSERT_TRUE(forces_of(*lab.adapter).conservative);
  const double start = energy(lab, 40, 1);
  EXPECT_NEAR(mechanical_energy(*lab.adapter), start, 1e-4);
  double worst = 0;
  while (lab.snapshot->physicsTime < 10) {
    step(lab, 12);
    worst = std::max(worst, std::fabs(energy(lab, 40, 1) - start));
  }
  // The energy swings between kinetic, spring and height energy of several joules.
  EXPECT_LT(worst / 10.0, 0.001);
}

// Accurate flight beside a spring: the bob on its engine spring keeps the
// solver's step (the spring's pull is no free flight) and the pendulum keeps
// its energy under the bookkeeping; a projectile thrown next to it stays on
// the exact parabola for 10 s, 30 m across and 410 m down, to within the
// float storage of its position there (3e-5 m): the flight goes on in double
// precision from one sub-step to the next.
TEST(ForcesMotion, AccurateFlightBesideTheBookkeeping) {
  SceneModel s = spring_pendulum();
  s.worldSettings.accurateIntegration = true;
  s.bodies.push_back(ball("Thrown", 0.05f, 1, 5, 0));
  s.bodies.back().velocity = {3, 8};
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  ASSERT_TRUE(forces_of(*lab.adapter).conservative);
  const double start = energy(lab, 40, 1);
  double worst = 0;
  while (lab.snapshot->physicsTime < 10) {
    step(lab, 12);
    worst = std::max(worst, std::fabs(energy(lab, 40, 1) - start));
  }
  EXPECT_LT(worst / 10.0, 0.001);
  const double t = lab.snapshot->physicsTime, g = 9.81f;
  const b2Vec2 p = live(lab, 2)->GetPosition(), v = live(lab, 2)->GetLinearVelocity();
  EXPECT_NEAR(p.x, 5 + 3 * t, 1e-4);
  EXPECT_NEAR(p.y, 8 * t - 0.5 * g * t * t, 1e-4);
  EXPECT_NEAR(v.y, 8 - g * t, 1e-5);
}

TEST(ForcesMotion, DampingMakesAWorldNonConservative) {
  SceneModel s = spring_scene(50, 0, 1);
  s.bodies[1].linearDamping = 0.1f;
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  EXPECT_FALSE(forces_of(*lab.adapter).conservative);
  Lab elastic;
  ASSERT_EQ(apply_scene(elastic, spring_scene(50, 0, 1)), kApplied);
  EXPECT_TRUE(forces_of(*elastic.adapter).conservative);
}

// A pinned wheel on an undamped torsion spring (k = 1 N·m/rad, I = ½·m·r² =
// 0.125 kg·m²) set turning at 1 rad/s swings out to θ = ω0·√(I/k) on every
// swing, with the bookkeeping on as in any scene; sampling each tick misses
// a peak by (Ω·h_tick/2)²/2 < 1e-4 of it.
TEST(ForcesMotion, TorsionSpringSwingsOutToItsEnergy) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("Ground", 0.05f, 1, 0, 0, BodyType::staticBody));
  s.bodies.push_back(ball("Wheel", 0.5f, 1, 0, 0));
  s.bodies[1].angularVelocity = 1;
  s.joints.push_back(joint("Pin", JointType::revolute, "Ground", "Wheel", {0, 0}, {0, 0}));
  JointModel t = joint("Coil", JointType::torsionSpring, "Ground", "Wheel", {0, 0}, {0, 0});
  t.stiffness = 1;
  t.damping = 0;
  t.restAngle = 0;
  s.joints.push_back(t);
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  ASSERT_TRUE(forces_of(*lab.adapter).conservative);
  double widest = 0;
  while (lab.snapshot->physicsTime < 6) {
    step(lab, 1);
    widest = std::max(widest, std::fabs(double(live(lab, 1)->GetAngle())));
  }
  EXPECT_NEAR(widest / std::sqrt(0.125), 1.0, 1e-3);
}

// What a damped separator takes out of two balls bouncing apart stays out:
// the bookkeeping leaves such a world alone, and they part as slowly as
// they do with the bookkeeping off.
TEST(ForcesMotion, DampedSeparatorKeepsItsLoss) {
  double out[2];
  for (bool conserve : {false, true}) {
    SceneModel s = test::empty_scene({0, 0});
    s.worldSettings.conserveEnergy = conserve;
    s.bodies.push_back(ball("A", 0.05f, 1, 0, 0));
    s.bodies.push_back(ball("B", 0.05f, 1, 1.1f, 0));
    s.bodies[0].velocity = {1, 0};
    s.bodies[1].velocity = {-1, 0};
    JointModel j = joint("Buffer", JointType::separator, "A", "B", {0, 0}, {1.1f, 0});
    j.restLength = 1;
    j.stiffness = 50;
    j.damping = 1;
    s.joints.push_back(j);
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    test::run_for(lab, 1.5);
    out[conserve] = live(lab, 1)->GetLinearVelocity().x;
  }
  EXPECT_GT(out[0], 0.5);
  EXPECT_LT(out[0], 0.95);
  EXPECT_NEAR(out[1] / out[0], 1.0, 1e-6);
}

// Formula forces in N on 2 kg: "x" of 4 accelerates at 2 m/s²; "1/0" and
// an unreadable formula contribute nothing; a point force off the centre
// turns the body.
TEST(ForcesMotion, FormulaAndPointForces) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("A", 0.1f, 2, 0, 0));
  s.bodies.push_back(ball("B", 0.1f, 2, 5, 0));
  s.bodies.push_back(ball("C", 0.1f, 2, 10, 0));
  s.bodies[0].formulaForce = FormulaForce{"4", "1/0", ""};
  s.bodies[1].formulaForce = FormulaForce{"2*(", "", "0"};
  ForceModel f;
  f.id = "Push";
  f.body = "C";
  f.point = {0, 0.1f};
  f.x = "1";
  s.forces.push_back(f);
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  test::run_for(lab, 1);
  EXPECT_NEAR(live(lab, 0)->GetLinearVelocity().x, 2.0, 0.01);
  EXPECT_EQ(live(lab, 0)->GetLinearVelocity().y, 0);
  EXPECT_EQ(live(lab, 1)->GetLinearVelocity().x, 0);
  EXPECT_LT(live(lab, 2)->GetAngularVelocity(), 0);  // pushed +x above the centre
  EXPECT_NEAR(live(lab, 2)->GetLinearVelocity().x, 0.5, 0.01);
}

// A scene force's point is given in world coordinates at the start: on a
// ball at (10, 0) turned a quarter turn, the point (10, 0.1) is 0.1 m above
// its centre. Pushed along +x there, τ = −0.1 N·m on I = ½·m·r² = 0.01 kg·m²;
// one tick (1/120 s) turns the arm by 3e-4 rad, well inside 1 %.
TEST(ForcesMotion, PointForceActsWhereTheDocumentPutsIt) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("C", 0.1f, 2, 10, 0));
  s.bodies[0].transform.angle = float(M_PI / 2);
  ForceModel f;
  f.id = "Push";
  f.body = "C";
  f.point = {10, 0.1f};
  f.x = "1";
  s.forces.push_back(f);
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  step(lab, 1);
  ASSERT_EQ(lab.snapshot->forceArrows.size(), 1u);
  EXPECT_NEAR(lab.snapshot->forceArrows[0].point.x, 10, 1e-3);
  EXPECT_NEAR(lab.snapshot->forceArrows[0].point.y, 0.1, 1e-3);
  EXPECT_NEAR(live(lab, 0)->GetAngularVelocity() / (-0.1 / 0.01 / 120), 1.0, 0.01);
}

// A motor formula sets a pinned wheel's speed, or its constant torque: 0.5
// N·m on I = ½·m·r² = 0.125 kg·m² gives 4 rad/s² for 0.5 s. A value that is
// not finite asks for nothing (speed 0, torque 0), not for the joint's own
// π rad/s or 5 N·m.
TEST(ForcesMotion, MotorFormulas) {
  struct Case {
    MotorMode mode;
    const char* formula;
    double spin;  // after 0.5 s
  } cases[] = {{MotorMode::speed, "3", 3},
               {MotorMode::torque, "0.5", 2},
               {MotorMode::speed, "0/0", 0},
               {MotorMode::torque, "1/0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    SceneModel s = test::empty_scene({0, 0});
    s.bodies.push_back(ball("Ground", 0.05f, 1, 0, 0, BodyType::staticBody));
    s.bodies.push_back(ball("Wheel", 0.5f, 1, 0, 0));
    JointModel m = joint("Motor", JointType::motor, "Ground", "Wheel", {0, 0}, {0, 0});
    m.motorMode = c.mode;
    m.motorFormula = c.formula;
    s.joints.push_back(m);
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    test::run_for(lab, 0.5);
    EXPECT_NEAR(live(lab, 1)->GetAngularVelocity(), c.spin, 0.01 * std::max(c.spin, 1.0));
  }
}

// A driving force F0·sin(2π·f·t) from rest: v = F0/(2π·f·m)·(1 − cos 2π·f·t).
TEST(ForcesMotion, DrivingForce) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("A", 0.1f, 1, 0, 0));
  s.bodies[0].drivingForce = DrivingForce{2, 1, 0, 0};
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  test::run_for(lab, 0.5);
  EXPECT_NEAR(live(lab, 0)->GetLinearVelocity().x, 2 / (2 * M_PI) * 2, 0.005);
}

// Air drag k1 on a coasting body: v = v0·e^(−k1·t/m).
TEST(ForcesMotion, LinearAirDrag) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("A", 0.1f, 1, 0, 0));
  s.bodies[0].airDrag = AirDrag{0.5f, 0};
  s.bodies[0].velocity = {4, 0};
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  test::run_for(lab, 2);
  EXPECT_NEAR(live(lab, 0)->GetLinearVelocity().x / (4 * std::exp(-1.0)), 1.0, 0.001);
  EXPECT_LT(forces_of(*lab.adapter).readouts[0].drag.x, 0);
}

// Break, remove and freeze conditions act once true, and the snapshot says so.
TEST(ForcesMotion, Conditions) {
  SceneModel s = spring_scene(50, 0, 1);
  s.joints[0].breakCondition = "t > 0.1";
  s.bodies.push_back(ball("Gone", 0.05f, 1, 3, 0));
  s.bodies.back().removeCondition = "t > 0.2";
  s.bodies.back().velocity = {1, 0};
  // Joints on a removed body go with it, guides included.
  s.joints.push_back(joint("Pin", JointType::revolute, "Wall", "Gone", {3, 0}, {3, 0}));
  JointModel guided = joint("Guided", JointType::spring, "Wall", "Gone", {0, 0}, {3, 0});
  guided.constrainToAxis = true;
  s.joints.push_back(guided);
  s.bodies.push_back(ball("Still", 0.05f, 1, 5, 0));
  s.bodies.back().freezeCondition = "t > 0.3";
  s.bodies.back().velocity = {1, 0};
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  test::run_for(lab, 0.5);
  ASSERT_EQ(lab.snapshot->brokenJoints.size(), 1u);
  EXPECT_EQ(lab.snapshot->brokenJoints[0], "Spring");
  ASSERT_EQ(lab.snapshot->removedBodies.size(), 1u);
  EXPECT_EQ(lab.snapshot->removedBodies[0], "Gone");
  EXPECT_EQ(live(lab, 2), nullptr);
  EXPECT_TRUE(lab.snapshot->joints.empty());
  EXPECT_EQ(live(lab, 3)->GetType(), b2_staticBody);
  EXPECT_NEAR(live(lab, 3)->GetPosition().x, 5.3, 0.01);
  // The mass goes on at the speed it had when the spring broke.
  const double v = live(lab, 1)->GetLinearVelocity().x;
  test::run_for(lab, 0.5);
  EXPECT_EQ(live(lab, 1)->GetLinearVelocity().x, v);
}


// Breaking a pin that a gear couples takes the gear too; breaking an
// axis-constrained spring takes its guide; the world steps on.
TEST(ForcesMotion, BrokenJointsTakeWhatHangsOnThem) {
  SceneModel s = test::empty_scene({0, -9.81f});
  s.bodies.push_back(ball("Base", 0.05f, 1, 0, 0, BodyType::staticBody));
  s.bodies.push_back(ball("WheelA", 0.2f, 1, 0, 0));
  s.bodies.push_back(ball("WheelB", 0.2f, 1, 1, 0));
  s.bodies.push_back(ball("Hanging", 0.05f, 1, 4, 0));
  s.joints.push_back(joint("PinA", JointType::revolute, "Base", "WheelA", {0, 0}, {0, 0}));
  s.joints.push_back(joint("PinB", JointType::revolute, "Base", "WheelB", {1, 0}, {1, 0}));
  JointModel gear = joint("Gear", JointType::gear, "WheelA", "WheelB", {0, 0}, {1, 0});
  gear.gearJointA = "PinA";
  gear.gearJointB = "PinB";
  s.joints.push_back(gear);
  s.joints[0].breakCondition = "t > 0.1";
  JointModel guided = joint("Guided", JointType::spring, "Base", "Hanging", {3, 0}, {4, 0});
  guided.constrainToAxis = true;
  guided.breakCondition = "t > 0.1";
  s.joints.push_back(guided);
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  test::run_for(lab, 0.5);
  EXPECT_EQ(lab.snapshot->brokenJoints, (std::vector<UniqueID>{"PinA", "Guided"}));
  EXPECT_LT(live(lab, 1)->GetPosition().y, -0.5);  // WheelA falls free
  EXPECT_LT(live(lab, 3)->GetPosition().y, -0.5);  // no longer held on its level axis
}

// A length actuator lengthens its rod at 0.2 m/s from L = 1 m.
TEST(ForcesMotion, LengthActuatorChangesTheDistance) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("Base", 0.05f, 1, 0, 0, BodyType::staticBody));
  s.bodies.push_back(ball("Tip", 0.05f, 1, 1, 0));
  s.joints.push_back(joint("Arm", JointType::lengthActuator, "Base", "Tip", {0, 0}, {1, 0}));
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  test::run_for(lab, 1);
  EXPECT_NEAR(live(lab, 1)->GetPosition().x, 1.2, 0.002);
}

// The snapshot carries the forces' readouts for the arrows and meters.
TEST(ForcesMotion, SnapshotCarriesForceReadouts) {
  SceneModel s = test::empty_scene({0, 0});
  s.bodies.push_back(ball("A", 0.1f, 1, 0, 0));
  s.bodies[0].airDrag = AirDrag{1, 0};
  s.bodies[0].velocity = {2, 0};
  s.bodies[0].formulaForce = FormulaForce{"0", "3", ""};
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  step(lab, 1);
  const BodySnapshot& b = lab.snapshot->bodies[0];
  EXPECT_FLOAT_EQ(b.formulaForce.y, 3);
  EXPECT_LT(b.dragForce.x, -1.9f);
  EXPECT_EQ(b.appliedForce.x, 0);
}


// Two 1 kg bodies on an undamped spring swing with 1 J inside their group;
// a third body swings on its own spring to a wall with 9e-4 J. At t = 0.3 s
// it is removed or frozen, or its spring breaks: what leaves the world
// leaves the bookkeeping's reference too, and the pair swings on as when
// nothing happens (the bookkeeping would otherwise hand it that energy).
TEST(ForcesMotion, WhatConditionsTakeOutStaysOut) {
  enum Change { none, remove, freeze, breakSpring };
  auto scene = [](Change change) {
    SceneModel s = test::empty_scene({0, 0});
    s.bodies.push_back(ball("A", 0.05f, 1, 0, 0));
    s.bodies.push_back(ball("B", 0.05f, 1, 1.1f, 0));
    s.bodies.push_back(ball("Wall", 0.05f, 1, 0, 3, BodyType::staticBody));
    s.bodies.push_back(ball("C", 0.05f, 1, 1.006f, 3));
    s.bodies[0].velocity = {-1, 0};
    s.bodies[1].velocity = {1, 0};
    if (change == remove) s.bodies[3].removeCondition = "t > 0.3";
    if (change == freeze) s.bodies[3].freezeCondition = "t > 0.3";
    JointModel pair = joint("Pair", JointType::spring, "A", "B", {0, 0}, {1.1f, 0});
    JointModel own = joint("Own", JointType::spring, "Wall", "C", {0, 3}, {1.006f, 3});
    for (JointModel* j : {&pair, &own}) {
      j->restLength = 1;
      j->damping = 0;
    }
    if (change == breakSpring) own.breakCondition = "t > 0.3";
    s.joints.push_back(pair);
    s.joints.push_back(own);
    return s;
  };
  auto pair_energy = [](Lab& lab) {
    const b2Vec2 a = live(lab, 0)->GetLinearVelocity(), b = live(lab, 1)->GetLinearVelocity();
    const double d = (live(lab, 1)->GetPosition() - live(lab, 0)->GetPosition()).Length();
    return 0.5 * (b2Dot(a, a) + b2Dot(b, b)) + 0.5 * 50 * (d - 1) * (d - 1);
  };
  Lab kept;
  ASSERT_EQ(apply_scene(kept, scene(none)), kApplied);
  ASSERT_TRUE(forces_of(*kept.adapter).conservative);
  test::run_for(kept, 0.5);
  for (Change change : {remove, freeze, breakSpring}) {
    SCOPED_TRACE(change);
    Lab lab;
    ASSERT_EQ(apply_scene(lab, scene(change)), kApplied);
    test::run_for(lab, 0.5);
    EXPECT_NEAR(pair_energy(lab), pair_energy(kept), 1e-5);
  }
}

// The bookkeeping gives back a drift that needs a speed change below 0.2 %
// and takes any larger one as the new reference instead. Two 1 kg bodies on
// a spring fly apart at 1 m/s each: 1 J of motion inside their group.
TEST(ForcesMotion, EnergyBookkeepingCorrectsOnlySmallDrifts) {
  struct Case {
    double drift;  // of the 1 J; the speeds change by about half of it
    bool corrected;
  } cases[] = {{0.002, true}, {-0.002, true}, {0.01, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drift);
    SceneModel s = test::empty_scene({0, 0});
    s.bodies.push_back(ball("A", 0.05f, 1, 0, 0));
    s.bodies.push_back(ball("B", 0.05f, 1, 1.1f, 0));
    s.bodies[0].velocity = {-1, 0};
    s.bodies[1].velocity = {1, 0};
    JointModel j = joint("Spring", JointType::spring, "A", "B", {0, 0}, {1.1f, 0});
    j.restLength = 1;
    j.damping = 0;
    s.joints.push_back(j);
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    ForceRuntime& f = forces_of(*lab.adapter);
    ASSERT_TRUE(f.conservative);
    const double e = mechanical_energy(*lab.adapter);
    f.energyReference = e + c.drift;
    keep_energy(*lab.adapter, f);
    const double after = mechanical_energy(*lab.adapter);
    if (c.corrected) {
      EXPECT_NEAR(after, e + c.drift, 1e-6);
      EXPECT_NEAR(*f.energyReference, e + c.drift, 1e-12);
      EXPECT_NEAR(live(lab, 0)->GetLinearVelocity().x + live(lab, 1)->GetLinearVelocity().x, 0, 1e-6);
    } else {
      EXPECT_DOUBLE_EQ(after, e);
      EXPECT_DOUBLE_EQ(*f.energyReference, e);
    }
  }
}

}  // namespace
}  // namespace lab
