// Forces, fields, contact pairs, world and view settings and a body's
// physics settings, each from its specification.
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/builders/add_bodies.h"
#include "authoring/builders/body_physics.h"
#include "authoring/builders/contact_pairs.h"
#include "authoring/builders/fields.h"
#include "authoring/builders/forces.h"
#include "authoring/builders/tests/builder_test_scenes.h"
#include "authoring/builders/view_settings.h"
#include "authoring/builders/world_settings.h"

namespace lab {
namespace {

using test::body_plan;

SceneModel ball_and_floor() {
  SceneModel s = test::empty_builder_scene();
  // The ball becomes bodies[0] and the floor bodies[1]. The floor comes out fixed without being
  // told to, which the force refusals rely on.
  EXPECT_TRUE(add_bodies(s, {body_plan("Ball"), body_plan("Floor", "floor")}));
  return s;
}

// Has a body but no force yet, so it would be refused as it stands; each test fills in the part it
// is about.
ForcePlan on_ball() {
  ForcePlan f;
  f.body = "Ball";
  return f;
}

TEST(Forces, WriteMagnitudeAndAngleAsComponentFormulas) {
  struct Case {
    const char* what;
    ForcePlan plan;
    const char* x;
    const char* y;
  };
  // Starts from a plan on the ball and applies one change to it, so a row of the table shows only
  // what sets its case apart.
  auto with = [](auto change) {
    ForcePlan f = on_ball();
    change(f);
    return f;
  };
  // The magnitude is put in brackets, so that a formula such as 2*t is multiplied as a whole, by
  // the cosine of the angle for x and the sine for y. At 30° these are 0.866025404 and 0.5. A
  // component whose factor is 0 stays empty. A time window wraps the formula: with from 1 and
  // until 2.5 the value is 3 at t = 1 and 0 again at t = 2.5. A component of 0 is not wrapped, and
  // a start at 0 still is.
  const Case cases[] = {
      {"straight up", with([](ForcePlan& f) { f.magnitude = "10", f.angle = 90; }), "", "(10)*1"},
      {"at 30°", with([](ForcePlan& f) { f.magnitude = "2*t", f.angle = 30; }), "(2*t)*0.866025404", "(2*t)*0.5"},
      {"along x", with([](ForcePlan& f) { f.magnitude = "5"; }), "(5)*1", ""},
      {"components", with([](ForcePlan& f) { f.fx = "3", f.fy = "-Ball.vy"; }), "3", "-Ball.vy"},
      {"for a while", with([](ForcePlan& f) { f.fx = "3", f.fy = "0", f.from = 1, f.until = 2.5; }),
       "if(t >= 1, if(t < 2.5, 3, 0), 0)", "0"},
      {"from the start", with([](ForcePlan& f) { f.fx = "3", f.from = 0; }), "if(t >= 0, 3, 0)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene each time, so the default name is free and stays "Force" without a number.
    SceneModel s = ball_and_floor();
    Result<std::size_t> r = add_force(s, c.plan);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(s.forces[*r].x, c.x);
    EXPECT_EQ(s.forces[*r].y, c.y);
    EXPECT_EQ(s.forces[*r].name, "Force");
    EXPECT_EQ(s.forces[*r].body, s.bodies[0].id);
  }
}

TEST(Forces, NameAtAndTurningAreKeptAndRemovalFindsByName) {
  SceneModel s = ball_and_floor();
  ForcePlan f = on_ball();
  f.fx = "1";
  f.at = Point{0.5, 0};
  f.turnsWithBody = true;
  ASSERT_TRUE(add_force(s, f));
  // The same plan again is no error: only a name given by the caller can be refused as taken,
  // while a default name gets the next number.
  ASSERT_TRUE(add_force(s, f));
  EXPECT_EQ(s.forces[1].name, "Force 2");
  EXPECT_EQ(s.forces[1].point.x, 0.5f);
  EXPECT_TRUE(s.forces[1].turnsWithBody);
  // remove_force returns an error or nothing, so a false value here means that it worked.
  EXPECT_FALSE(remove_force(s, "Force"));
  ASSERT_EQ(s.forces.size(), 1u);
  // "Force 2" is still in the scene, but the name has to match as a whole, so it is not taken for
  // "Force".
  EXPECT_EQ(remove_force(s, "Force")->message, "No force named 'Force'; describe_scene lists them.");
}

TEST(Forces, RefusalsLeaveTheSceneAsItWas) {
  struct Case {
    const char* what;
    ForcePlan plan;
    const char* message;
  };
  auto with = [](auto change) {
    ForcePlan f = on_ball();
    change(f);
    return f;
  };
  // An angle alone gives no force, so that case counts as neither form. In the row with both
  // forms, a single component next to a magnitude is enough for the refusal.
  const Case cases[] = {
      {"both forms", with([](ForcePlan& f) { f.magnitude = "1", f.fy = "2"; }),
       "Give magnitude and angle, or fx and fy, not both."},
      {"neither", with([](ForcePlan& f) { f.angle = 10; }), "Give magnitude (and angle), or fx and fy."},
      {"fixed body", with([](ForcePlan& f) { f.body = "Floor", f.fx = "1"; }),
       "Floor is fixed; a force acts only on a moving body."},
      {"unknown body", with([](ForcePlan& f) { f.body = "Nobody", f.fx = "1"; }), "There is no body named 'Nobody'."},
      {"bad formula", with([](ForcePlan& f) { f.fx = "3 +"; }), "The formula '3 +' cannot be read: The formula ends too soon"},
      {"taken name", with([](ForcePlan& f) { f.fx = "1", f.name = "Push"; }), "A force named 'Push' already exists."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneModel s = ball_and_floor();
    // Each case starts with a force called "Push" in the scene, so that the last row has a name to
    // collide with. The snapshot is taken after it and so includes it.
    ForcePlan push = on_ball();
    push.fx = "1";
    push.name = "Push";
    ASSERT_TRUE(add_force(s, push));
    const std::string before = encode_scene(s);
    Result<std::size_t> r = add_force(s, c.plan);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.message);
    EXPECT_EQ(encode_scene(s), before);
  }
}

TEST(Fields, EveryKindTakesItsDefaults) {
  struct Case {
    const char* kind;
    FieldKind field;
    float width, height;
    const char* name;
  };
  // Names are read without regard to case, spaces or hyphens. A coil or solenoid is stored as a
  // magnetic region and differs from a plain one by its default name, and the three words for a
  // liquid all lead to a fluid region.
  const Case cases[] = {
      {"capacitor", FieldKind::capacitor, 4, 1, "Electric Field"}, {"Electric Field", FieldKind::capacitor, 4, 1, "Electric Field"},
      {"magnetic", FieldKind::magnetic, 4, 3, "Magnetic Field"},   {"magnetic-field", FieldKind::magnetic, 4, 3, "Magnetic Field"},
      {"coil", FieldKind::magnetic, 4, 3, "Coil"},                 {"solenoid", FieldKind::magnetic, 4, 3, "Coil"},
      {"liquid", FieldKind::fluid, 6, 3, "Liquid"},                {"water", FieldKind::fluid, 6, 3, "Liquid"},
      {"fluid", FieldKind::fluid, 6, 3, "Liquid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SceneModel s = ball_and_floor();
    FieldPlan f;
    f.kind = c.kind;
    Result<std::size_t> r = add_field(s, f);
    ASSERT_TRUE(r) << r.error();
    const FieldRegion& region = s.fieldRegions[*r];
    EXPECT_EQ(region.kind, c.field);
    EXPECT_EQ(region.width, c.width);
    EXPECT_EQ(region.height, c.height);
    EXPECT_EQ(region.name, c.name);
    // No centre was given, so this is the default height, the same for each kind.
    EXPECT_EQ(region.center.y, 2);
  }
  // From here on one scene collects four regions, in the order of the calls, and the checks use
  // the indices 0 to 3.
  SceneModel s = ball_and_floor();
  FieldPlan cap;
  cap.kind = "capacitor";
  ASSERT_TRUE(add_field(s, cap));
  EXPECT_EQ(s.fieldRegions[0].voltage, 100);
  FieldPlan b;
  b.kind = "magnetic";
  b.center = Point{1, 1};
  b.angle = 90;
  ASSERT_TRUE(add_field(s, b));
  // The plan gives no field strength, so this is the default, and it is negative. The angle goes
  // in as degrees and is kept in radians.
  EXPECT_EQ(s.fieldRegions[1].magneticField, -0.5f);
  EXPECT_NEAR(s.fieldRegions[1].angle, M_PI / 2, 1e-6);
  FieldPlan sea;
  sea.kind = "liquid";
  // Another name for salt water: the refusal in the next test lists it as salt_water. The density
  // shows which liquid was chosen.
  sea.liquid = "Sea Water";
  ASSERT_TRUE(add_field(s, sea));
  EXPECT_EQ(s.fieldRegions[2].liquid->density, 1025);
  FieldPlan coil;
  coil.kind = "coil";
  coil.turns = 100;
  coil.current = 2;
  coil.length = 0.5f;
  ASSERT_TRUE(add_field(s, coil));
  // The field of a long coil, μ0 N I / L: with 100 turns, 2 A and 0.5 m it is 4π × 10⁻⁷ × 400,
  // about 5.03 × 10⁻⁴ T. It takes the place of the default strength.
  EXPECT_NEAR(s.fieldRegions[3].magneticField, 4e-7 * M_PI * 100 * 2 / 0.5, 1e-9);
  EXPECT_EQ(s.fieldRegions[3].name, "Coil");
}

TEST(Fields, RefuseOtherKindsAndSizes) {
  SceneModel s = ball_and_floor();
  FieldPlan f;
  f.kind = "gravity";
  EXPECT_EQ(add_field(s, f).error(), "Unknown field 'gravity'; use capacitor, magnetic, coil or liquid.");
  f.kind = "magnetic";
  f.width = 0;
  EXPECT_EQ(add_field(s, f).error(), "width and height must be positive.");
  // The plan is used again, so the bad width is taken out first and the liquid is the only thing
  // wrong in the next call.
  f.width.reset();
  f.kind = "liquid";
  f.liquid = "honey";
  EXPECT_EQ(add_field(s, f).error(), "Unknown liquid 'honey'; use water, salt_water, oil or mercury.");
  // One check at the end is enough for all three refusals, since a region added by any of them
  // would still be there.
  EXPECT_TRUE(s.fieldRegions.empty());
}

TEST(ContactPairs, FindThePairEitherWayAndSetOnlyTheGivenValues) {
  SceneModel s = ball_and_floor();
  ContactPlan c{"Ball", "Floor", 0.4f, std::nullopt, std::nullopt};
  // Only the friction is given, so the static friction of the new pair stays unset.
  ASSERT_EQ(*set_contact(s, c), 0u);
  EXPECT_FALSE(s.contactPairs[0].staticFriction);
  // The same two bodies in the other order must lead to the same pair, index 0, and not to a
  // second one. The friction is left out here and keeps its 0.4, and the negative restitution is
  // raised to 0.
  ContactPlan back{"Floor", "Ball", std::nullopt, 0.5f, -1.0f};
  ASSERT_EQ(*set_contact(s, back), 0u);
  ASSERT_EQ(s.contactPairs.size(), 1u);
  EXPECT_EQ(s.contactPairs[0].friction, 0.4f);
  EXPECT_EQ(s.contactPairs[0].staticFriction, 0.5f);
  EXPECT_EQ(s.contactPairs[0].restitution, 0.0f);
  EXPECT_EQ(set_contact(s, {"Ball", "Ball", 1, {}, {}}).error(), "A contact pair needs two different bodies.");
  EXPECT_EQ(set_contact(s, {"Ball", "Nobody", 1, {}, {}}).error(), "There is no body named 'Nobody'.");
}

TEST(World, NewScenesTakeTitleGravityAndSchoolPhysics) {
  NewScenePlan plan;
  // A plan with nothing filled in is enough to make a scene.
  EXPECT_EQ(new_scene_from(plan)->metadata.title, "New Scene");
  plan.title = "Moon";
  plan.gravity = 1.62f;
  plan.school = true;
  Result<SceneModel> s = new_scene_from(plan);
  EXPECT_EQ(s->metadata.title, "Moon");
  // The plan gives gravity as a pull downwards, while the scene keeps a vector with y pointing up,
  // hence the change of sign.
  EXPECT_EQ(s->worldSettings.gravity.y, -1.62f);
  EXPECT_EQ(s->worldSettings.schoolPhysics, true);
  // Negative gravity as such lies within the limits; this value is refused for its size.
  plan.gravity = -2e12f;
  EXPECT_EQ(new_scene_from(plan).error(), "gravity must lie between -1e12 and 1e12 m/s².");
}

TEST(World, SettingsApplyInOrderAndTheEndAloneIsNoRestart) {
  SceneModel s = ball_and_floor();
  WorldPlan w;
  // Positive gravity means downwards and is stored as y = -5, while gravityX is stored with its
  // sign as given.
  w.gravity = 5;
  w.gravityX = 1;
  // A negative damping is not refused but raised to 0.
  w.linearDamping = -3;
  w.maxDuration = 10;
  w.stopWhen = "Ball.y < 0";
  w.universalGravitation = true;
  w.accurate = true;
  w.schoolPhysics = false;
  // set_world returns an error or nothing, so false means that the settings were taken.
  ASSERT_FALSE(set_world(s, w));
  EXPECT_EQ(s.worldSettings.gravity.x, 1);
  EXPECT_EQ(s.worldSettings.gravity.y, -5);
  EXPECT_EQ(s.worldSettings.linearDamping, 0);
  EXPECT_EQ(s.worldSettings.maxDuration, 10);
  EXPECT_EQ(s.worldSettings.stopCondition, "Ball.y < 0");
  EXPECT_TRUE(s.worldSettings.universalGravitation);
  EXPECT_TRUE(s.worldSettings.accurateIntegration);
  // The plan does hold a stop condition and a duration, but other settings along with them, and
  // one of those is enough to make the answer false.
  EXPECT_FALSE(changes_only_the_end(w));

  WorldPlan end;
  // An empty condition and a duration of 0 mean "none": they remove what was set before. That
  // differs from leaving the members out, which keeps the old values.
  end.stopWhen = "";
  end.maxDuration = 0;
  EXPECT_TRUE(changes_only_the_end(end));
  ASSERT_FALSE(set_world(s, end));
  EXPECT_FALSE(s.worldSettings.stopCondition);
  EXPECT_FALSE(s.worldSettings.maxDuration);

  const std::string before = encode_scene(s);
  WorldPlan bad;
  // The gravity is valid and the stop condition is not. The comparison afterwards makes sure that
  // the good half of a refused plan is not written either.
  bad.gravity = 1;
  bad.stopWhen = "Nobody.y < 0";
  EXPECT_EQ(set_world(s, bad)->message, "stop_when cannot be read: No body is called “Nobody”");
  EXPECT_EQ(encode_scene(s), before);
}

TEST(View, SwitchesStepsSnapFrameAndBodyVectors) {
  SceneModel s = ball_and_floor();
  ViewPlan v;
  // The switches are an array indexed by the enum's values, so each index needs the cast to
  // std::size_t.
  v.switches[std::size_t(ViewSwitch::velocity)] = true;
  v.switches[std::size_t(ViewSwitch::grid)] = false;
  v.switches[std::size_t(ViewSwitch::snapToGrid)] = true;
  v.strobeInterval = 0.2;
  v.gridStep = 0.5f;
  v.gridStepY = 0.25f;
  // "sides" is the plan's word for what the scene stores as GridSnap::edges.
  v.gridSnap = "sides";
  v.viewFrom = "Ball";
  v.body = "Ball";
  // The names are accepted both with an underscore, as free_body, and in the form netForce. A
  // vector that is not in the list, such as path, stays off.
  v.bodyVectors = std::vector<std::string>{"velocity", "free_body", "netForce"};
  ASSERT_FALSE(set_view(s, v));
  const ViewSettings& view = s.viewSettings;
  EXPECT_TRUE(view.showVelocityVectors);
  EXPECT_FALSE(view.showGrid);
  EXPECT_EQ(view.snapToGrid, true);
  EXPECT_EQ(view.strobeInterval, 0.2);
  EXPECT_EQ(view.gridSteps->x, 0.5f);
  EXPECT_EQ(view.gridSteps->y, 0.25f);
  EXPECT_EQ(view.gridSnap, GridSnap::edges);
  // The plan names the body, but the scene keeps its identity.
  EXPECT_EQ(view.referenceBodyID, s.bodies[0].id);
  EXPECT_EQ(s.bodies[0].vectors->freeBody, true);
  EXPECT_EQ(s.bodies[0].vectors->netForce, true);
  EXPECT_FALSE(s.bodies[0].vectors->path);

  ViewPlan automatic;
  // A step of 0 asks for the automatic grid and clears both stored steps, the one for y included.
  // An empty viewFrom takes the view off the ball in the same way.
  automatic.gridStep = 0;
  automatic.viewFrom = "";
  automatic.switches[std::size_t(ViewSwitch::snapToGrid)] = false;
  ASSERT_FALSE(set_view(s, automatic));
  EXPECT_FALSE(s.viewSettings.gridSteps);
  EXPECT_FALSE(s.viewSettings.referenceBodyID);
  EXPECT_FALSE(s.viewSettings.snapToGrid);
}

TEST(View, RefusalsLeaveTheViewAsItWas) {
  struct Case {
    const char* what;
    ViewPlan plan;
    const char* message;
  };
  auto with = [](auto change) {
    ViewPlan v;
    v.switches[0] = true;  // refused calls change no switch either
    change(v);
    return v;
  };
  // A step of 0 counts as automatic, so a y step beside it is refused with the same words as a y
  // step alone. For y itself 0 has no such meaning and must be positive. In the last row the plan
  // is well formed and only the body is missing.
  const Case cases[] = {
      {"strobe", with([](ViewPlan& v) { v.strobeInterval = 0; }), "strobe_interval must be positive."},
      {"grid step", with([](ViewPlan& v) { v.gridStep = -1; }), "grid_step must be 0 (automatic) or positive."},
      {"grid step y", with([](ViewPlan& v) { v.gridStep = 1, v.gridStepY = 0; }), "grid_step_y must be positive."},
      {"y without x", with([](ViewPlan& v) { v.gridStepY = 1; }), "grid_step_y needs a grid_step (set, not automatic)."},
      {"y with automatic", with([](ViewPlan& v) { v.gridStep = 0, v.gridStepY = 1; }),
       "grid_step_y needs a grid_step (set, not automatic)."},
      {"snap", with([](ViewPlan& v) { v.gridSnap = "corners"; }), "grid_snap is centre, sides or both."},
      {"vectors alone", with([](ViewPlan& v) { v.bodyVectors = std::vector<std::string>{"path"}; }),
       "body_vectors needs 'body'."},
      {"odd vector", with([](ViewPlan& v) { v.body = "Ball", v.bodyVectors = std::vector<std::string>{"spin"}; }),
       "body_vectors are velocity, acceleration, forces, net_force, path, strobe, free_body."},
      {"unknown frame", with([](ViewPlan& v) { v.viewFrom = "Nobody"; }), "There is no body named 'Nobody'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneModel s = ball_and_floor();
    const std::string before = encode_scene(s);
    // Here the optional holds the error, so it has to be filled, the reverse of the checks in the
    // test above.
    std::optional<Error> e = set_view(s, c.plan);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->message, c.message);
    EXPECT_EQ(encode_scene(s), before);
  }
}

TEST(BodyPhysics, EachSettingWritesItsMembers) {
  SceneModel s = ball_and_floor();
  BodyPhysicsPlan p;
  p.body = "Ball";
  // Only switched on, with no coefficient, so the linear drag is expected at its default of 0.1.
  p.airDrag = true;
  p.gravityScale = 0.5f;
  p.angularDamping = -1;
  // No light setting goes with it: a refractive index alone makes the body glass.
  p.refractiveIndex = 1.5;
  p.probe = true;
  p.charge = 2e-6f;
  p.wireCurrent = 3;
  // No resistance is given, and the loop gets the default of 1.
  p.conductor = "loop";
  // Amplitude, frequency and angle together describe one driving force, with the angle turned from
  // degrees into radians.
  p.amplitude = 4;
  p.frequency = 2;
  p.angle = 90;
  p.impact = "pass through";
  p.impactResistance = 7;
  p.collidesWithMoving = false;
  Result<std::size_t> r = set_body_physics(s, p);
  ASSERT_TRUE(r) << r.error();
  const BodyModel& b = s.bodies[*r];
  EXPECT_EQ(b.airDrag->linear, 0.1f);
  EXPECT_EQ(b.gravityScale, 0.5f);
  EXPECT_EQ(b.angularDamping, 0);
  EXPECT_EQ(b.light, LightKind::glass);
  EXPECT_EQ(b.lightIndex, 1.5);
  EXPECT_EQ(b.isProbe, true);
  EXPECT_EQ(b.charge, 2e-6f);
  EXPECT_EQ(b.wire->current, 3);
  EXPECT_EQ(b.conductor->kind, ConductorKind::loop);
  EXPECT_EQ(b.conductor->resistance, 1);
  EXPECT_EQ(b.drivingForce->amplitude, 4);
  EXPECT_NEAR(b.drivingForce->angle, M_PI / 2, 1e-6);
  EXPECT_EQ(b.impact->kind, ImpactMode::Kind::passThrough);
  EXPECT_EQ(b.impact->resistance, 7);
  EXPECT_EQ(b.collidesWithMoving, false);
  // Fourteen values are filled in besides the body. The three of the driving force count as one
  // setting and the two of the impact as another, which gives 11.
  EXPECT_EQ(settings_given(p).size(), 11u);  // all but the sensor and the light

  // Each of these values is the one that means "off", and it must remove the member and not store
  // a zero or a "none". For collidesWithMoving the ordinary state is true, so true is what clears
  // it. The light goes too, although it was set only through the refractive index.
  BodyPhysicsPlan off;
  off.body = "Ball";
  off.airDrag = false;
  off.wireCurrent = 0;
  off.conductor = "none";
  off.amplitude = 0;
  off.impact = "bounce";
  off.collidesWithMoving = true;
  off.light = "none";
  off.charge = 0;
  ASSERT_TRUE(set_body_physics(s, off));
  const BodyModel& c = s.bodies[0];
  EXPECT_FALSE(c.airDrag || c.wire || c.conductor || c.drivingForce || c.impact || c.collidesWithMoving || c.light ||
               c.charge);
}

TEST(BodyPhysics, Refusals) {
  SceneModel s = ball_and_floor();
  BodyPhysicsPlan p;
  p.body = "Ball";
  // The index of a vacuum is 1, the lowest value allowed.
  p.refractiveIndex = 0.9;
  EXPECT_EQ(set_body_physics(s, p).error(), "refractive_index must be at least 1.");
  // Taken out so that the next call is refused for its light and not again for the index.
  p.refractiveIndex.reset();
  p.light = "shiny";
  EXPECT_EQ(set_body_physics(s, p).error(), "light is none, mirror, glass or opaque.");
  p.body = "Nobody";
  EXPECT_EQ(set_body_physics(s, p).error(), "There is no body named 'Nobody'.");
  // Neither the refused index nor the unknown kind may have left a light setting on the ball.
  EXPECT_FALSE(s.bodies[0].light);
}

}  // namespace
}  // namespace lab
