// Bodies from specifications: shapes, synonyms and size defaults, the size
// checks and caps, masses, placement on another body, updates, removal.
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/builders/add_bodies.h"
#include "authoring/builders/body_colors.h"
#include "authoring/builders/body_from_plan.h"
#include "authoring/builders/connect.h"
#include "authoring/builders/scene_removal.h"
#include "authoring/builders/tests/builder_test_scenes.h"
#include "authoring/builders/update_body.h"
#include "core/description/body_geometry.h"

namespace lab {
namespace {

using test::body_plan;

// The body added last; the scene must hold at least one.
const BodyModel& only(const SceneModel& s) { return s.bodies.back(); }

// Builds one plan in a fresh scene and returns the body by value, since the scene ends with this
// call. A refusal is reported as a test failure and gives a default BodyModel, so the caller's
// later checks still run.
BodyModel built(const BodyPlan& plan) {
  SceneModel s = test::empty_builder_scene();
  Result<AddedBodies> r = add_bodies(s, {plan});
  EXPECT_TRUE(r) << r.error();
  return r ? only(s) : BodyModel{};
}

// Builds a body from each word with no sizes given, so that the area reveals the defaults. The
// mixed capitals and the space in "regular polygon" show that words are normalised before they are
// looked up.
TEST(BodyShapes, EveryWordAndSynonymMakesItsShapeWithItsDefaults) {
  struct Case {
    const char* word;
    ShapeType type;
    bool fixed;
    double area;  // m²
  };
  // Expected default sizes: a circle of radius 0.5, a unit box, 20 m² of ground, and a slope 5 m
  // long at 30°, which is a right triangle of about 4.33 by 2.5 m, or 5.41 m².
  const double circle = M_PI * 0.25, box = 1, ground = 20, slope = 0.5 * 5 * std::cos(M_PI / 6) * 5 * std::sin(M_PI / 6);
  // Regular polygons with a circumradius of 0.5, hence the factor 0.25. A plain "polygon" is
  // expected to have the triangle's area, so its default is three sides.
  const double triangle = 3 * std::sqrt(3) / 4 * 0.25, hexagon = 3 * std::sqrt(3) / 2 * 0.25;
  const Case cases[] = {
      {"circle", ShapeType::circle, false, circle},     {"Ball", ShapeType::circle, false, circle},
      {"sphere", ShapeType::circle, false, circle},     {"disc", ShapeType::circle, false, circle},
      {"box", ShapeType::rectangle, false, box},        {"block", ShapeType::rectangle, false, box},
      {"RECTANGLE", ShapeType::rectangle, false, box},  {"cart", ShapeType::rectangle, false, box},
      {"ground", ShapeType::rectangle, true, ground},   {"floor", ShapeType::rectangle, true, ground},
      {"table", ShapeType::rectangle, true, ground},    {"slope", ShapeType::polygon, true, slope},
      {"incline", ShapeType::polygon, true, slope},     {"wedge", ShapeType::polygon, true, slope},
      {"ramp", ShapeType::polygon, true, slope},        {"regular polygon", ShapeType::polygon, false, triangle},
      {"polygon", ShapeType::polygon, false, triangle}, {"triangle", ShapeType::polygon, false, triangle},
      {"hexagon", ShapeType::polygon, false, hexagon},  {"capsule", ShapeType::polygon, false, 0.8 * 0.4 + M_PI * 0.04},
      {"pill", ShapeType::polygon, false, 0.8 * 0.4 + M_PI * 0.04},
      {"spiral", ShapeType::circle, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const BodyModel b = built(body_plan("B", c.word));
    EXPECT_EQ(b.shape.type, c.type);
    EXPECT_EQ(b.type == BodyType::staticBody, c.fixed);
    // The spiral's area of -1 means that there is none to compare; its strip is checked below
    // instead. One per cent leaves room for a capsule's ends, whose polygon is slightly smaller
    // than the true half circles.
    if (c.area > 0) EXPECT_NEAR(body_area(b).area, c.area, 0.01 * c.area);  // round ends as 8 sides
  }
  const BodyModel pentagon = built(body_plan("P", "pentagon"));
  EXPECT_EQ(pentagon.shape.vertices.size(), 5u);
  const BodyModel spiral = built(body_plan("S", "spiral"));
  // An ASSERT, because the lines below dereference the optional strip.
  ASSERT_TRUE(spiral.strip);
  EXPECT_EQ(spiral.strip->kind, StripKind::spiral);
  EXPECT_EQ(spiral.strip->radius, 2.0f);
  EXPECT_EQ(spiral.strip->turns, 3.0f);
  EXPECT_EQ(spiral.strip->thickness, 0.1f);
}

// The plan's x and y mean something different for each kind of shape, while transform.position is
// the body's own origin. Each part below checks one of these conversions.
TEST(BodyShapes, PlacesGroundsByTheirTopSlopesByTheirCentroidTracksByTheirPoints) {
  BodyPlan ground = body_plan("G", "ground");
  ground.y = 2;
  const BodyModel g = built(ground);
  // y = 2 is the top surface; the default ground is 1 m thick, so its centre lies 0.5 m lower.
  EXPECT_EQ(g.transform.position.y, 1.5f);
  EXPECT_EQ(g.style.look, BodyLook::ground);

  BodyPlan left = body_plan("S", "slope");
  left.risesTo = "left";
  left.slopeAngle = 45;
  // A length of √2 at 45° gives a triangle with legs of 1 m.
  left.slopeLength = std::sqrt(2.0f);
  const BodyModel s = built(left);
  double cx = 0, cy = 0, highX = 0, highY = -1;
  for (const Vector2& v : s.shape.vertices) {
    // The mean of a triangle's three vertices is its centroid, which must fall on the body's
    // origin.
    cx += v.x / 3, cy += v.y / 3;
    if (v.y > highY) highX = v.x, highY = v.y;
  }
  EXPECT_NEAR(cx, 0, 1e-6);
  EXPECT_NEAR(cy, 0, 1e-6);
  EXPECT_LT(highX, 0);  // its top is on the left

  BodyPlan track = body_plan("T", "rail");
  track.x = 1;
  track.points = std::vector<Point>{{0, 1}, {2, 1}, {4, 0}};
  const BodyModel t = built(track);
  // The origin goes to the first point, shifted by the plan's x: (0, 1) + (1, 0) = (1, 1).
  EXPECT_EQ(t.transform.position.x, 1.0f);
  EXPECT_EQ(t.transform.position.y, 1.0f);
  ASSERT_TRUE(t.strip);
  EXPECT_EQ(t.strip->points.size(), 3u);
  EXPECT_EQ(t.strip->points[2].x, 4.0f);
  // Points are stored relative to the first one: (4, 0) - (0, 1) = (4, -1).
  EXPECT_EQ(t.strip->points[2].y, -1.0f);
}

// Each case spoils one aspect of a plan and expects the exact message. Comparing the encoded scene
// before and after shows that a refusal changes nothing, not even for the valid plan that comes
// earlier in the same list.
TEST(BodyShapes, RefusesBadSizesWithTheirMessagesAndKeepsTheSceneAsItWas) {
  struct Case {
    const char* what;
    BodyPlan plan;
    const char* message;
  };
  // Takes the plan by value, so the shared plan `c` stays unspoilt for the cases that follow.
  auto with = [](BodyPlan s, auto change) {
    change(s);
    return s;
  };
  const BodyPlan c = body_plan("C");
  const Case cases[] = {
      {"zero radius", with(c, [](BodyPlan& s) { s.radius = 0; }), "radius must be positive."},
      {"negative length", with(body_plan("S", "slope"), [](BodyPlan& s) { s.slopeLength = -1; }),
       "slope_length must be positive."},
      {"slope at 90°", with(body_plan("S", "slope"), [](BodyPlan& s) { s.slopeAngle = 90; }),
       "A slope's angle must be between 0° and 90°."},
      {"slope at 0°", with(body_plan("S", "ramp"), [](BodyPlan& s) { s.slopeAngle = 0; }),
       "A slope's angle must be between 0° and 90°."},
      {"13 sides", with(body_plan("P", "polygon"), [](BodyPlan& s) { s.sides = 13; }),
       "A regular polygon has 3 to 12 sides."},
      {"2 sides", with(body_plan("P", "polygon"), [](BodyPlan& s) { s.sides = 2; }),
       "A regular polygon has 3 to 12 sides."},
      {"track without points", body_plan("T", "track"), "A track needs 2 to 400 points [[x, y], …]."},
      {"track of 401 points", with(body_plan("T", "track"), [](BodyPlan& s) { s.points = std::vector<Point>(401, Point{}); }),
       "A track needs 2 to 400 points [[x, y], …]."},
      {"short track", with(body_plan("T", "track"), [](BodyPlan& s) { s.points = std::vector<Point>{{0, 0}, {0.05, 0}}; }),
       "The track is shorter than its thickness."},
      {"no name", body_plan(""), "A body needs a name."},
      {"unknown shape", body_plan("X", "ellipse"), "Unknown shape 'ellipse': use circle, box, ground or slope."},
      {"spiral of a billion turns", with(body_plan("S", "spiral"), [](BodyPlan& s) { s.turns = 1e9f; }),
       "A spiral has at most 20 turns."},
      {"far away", with(c, [](BodyPlan& s) { s.x = 1e13f; }), "x must lie between -1e12 and 1e12 m."},
      {"huge", with(c, [](BodyPlan& s) { s.radius = 1e13f; }), "radius must be at most 1e12."},
      {"faster than light", with(c, [](BodyPlan& s) { s.vy = -2e9f; }), "vy must lie between -1e9 and 1e9."},
      {"infinite", with(c, [](BodyPlan& s) { s.angle = INFINITY; }), "angle must be a finite number."},
      {"massless", with(c, [](BodyPlan& s) { s.mass = 0; }), "mass must be positive."},
      {"mass and density", with(c, [](BodyPlan& s) { s.mass = 1, s.density = 2; }), "Give mass or density, not both."},
      {"odd colour", with(c, [](BodyPlan& s) { s.color = "#12345"; }), kColorWordsMessage},
      {"odd look", with(c, [](BodyPlan& s) { s.look = "shiny"; }), "look is automatic, ground, ceiling or plain."},
      {"bad condition", with(c, [](BodyPlan& s) { s.removeWhen = "y <"; }),
       "remove_when cannot be read: The formula ends too soon"},
      {"unknown name in a condition", with(c, [](BodyPlan& s) { s.freezeWhen = "Nobody.y < 0"; }),
       "freeze_when cannot be read: No body is called “Nobody”"},
      {"on nothing", with(c, [](BodyPlan& s) { s.on = "Nowhere"; }), "There is no body named 'Nowhere'."},
      {"along alone", with(c, [](BodyPlan& s) { s.along = 1; }),
       "along and at_x place a body on another: give 'on' as well."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SceneModel s = test::empty_builder_scene();
    ASSERT_TRUE(add_bodies(s, {body_plan("First")}));
    const std::string before = encode_scene(s);
    // "Fine" comes first on purpose: a builder that added bodies one by one would leave it behind
    // when the second plan fails.
    Result<AddedBodies> r = add_bodies(s, {body_plan("Fine"), k.plan});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), k.message);
    EXPECT_EQ(encode_scene(s), before);  // the whole list is refused
  }
}

// The angle limit is exclusive, so 89.9° passes where 90° is refused. Names must differ both from
// those in the scene and from the others in the same list, and the size of a list is capped.
TEST(BodyShapes, TakesASlopeJustBelowUprightAndRefusesATakenName) {
  SceneModel s = test::empty_builder_scene();
  BodyPlan steep = body_plan("Steep", "slope");
  steep.slopeAngle = 89.9f;
  ASSERT_TRUE(add_bodies(s, {steep}));
  // Taken after "Steep" was added, so the three refusals below are compared with a scene of one
  // body.
  const std::string before = encode_scene(s);
  Result<AddedBodies> again = add_bodies(s, {body_plan("New"), body_plan("Steep")});
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), "A body named 'Steep' already exists.");
  EXPECT_EQ(encode_scene(s), before);
  // Neither twin is in the scene yet, so the clash is found only if the list is also checked
  // against itself.
  Result<AddedBodies> twice = add_bodies(s, {body_plan("Twin"), body_plan("Twin")});
  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.error(), "A body named 'Twin' already exists.");
  std::vector<BodyPlan> crowd;
  // The loop includes 1000 and so makes 1001 plans, one over the limit.
  for (int i = 0; i <= 1000; ++i) crowd.push_back(body_plan("B" + std::to_string(i)));
  EXPECT_EQ(add_bodies(s, crowd).error(), "At most 1000 bodies are added at a time.");
  EXPECT_EQ(encode_scene(s), before);
}

// Covers the conversions from plan to body: mass to density, degrees to radians, and colour words
// or hex digits to components.
TEST(BodyShapes, SpreadsAGivenMassOverTheAreaAndColoursByWord) {
  BodyPlan b = body_plan("B", "box");
  b.width = 2, b.height = 0.5f;
  b.mass = 3;
  b.color = "red";
  b.angle = 90;
  b.friction = -1;
  const BodyModel m = built(b);
  // 3 kg over 2 × 0.5 = 1 m² gives a density of 3.
  EXPECT_FLOAT_EQ(m.material.density, 3.0f);
  EXPECT_NEAR(body_mass(m), 3, 1e-6);
  EXPECT_NEAR(m.transform.angle, M_PI / 2, 1e-6);
  // A negative friction is raised to zero and not refused, unlike the bad sizes above.
  EXPECT_EQ(m.material.friction, 0);
  EXPECT_FLOAT_EQ(m.style.fillColor.red, 0.86f);
  BodyPlan hex = body_plan("H");
  hex.color = "#FF8000";
  // The green digits are hex 80, which is 128 of 255.
  EXPECT_FLOAT_EQ(built(hex).style.fillColor.green, 128.0f / 255.0f);
}

TEST(BodyShapes, ThinsATrackToItsTolerance) {
  BodyPlan t = body_plan("T", "track");
  std::vector<Point> points;
  // A zigzag along x from 0 to 10 that strays by only 0.001, a tenth of the tolerance. All 101
  // points lie close enough to the straight line for the two ends to suffice.
  for (int i = 0; i <= 100; ++i) points.push_back({i * 0.1, i % 2 ? 0.001 : 0.0});
  t.points = points;
  t.tolerance = 0.01f;
  EXPECT_EQ(built(t).strip->points.size(), 2u);
}

// Adding a body may change the scene's mass unit when its mass is far from ordinary. The result
// reports the new units, and the scene's settings hold them too.
TEST(BodyUnits, ReChoosesTheMassUnitForElectronsAndPlanets) {
  SceneModel s = test::empty_builder_scene();
  BodyPlan electron = body_plan("e");
  electron.mass = 9.1e-31f;
  Result<AddedBodies> r = add_bodies(s, {electron});
  ASSERT_TRUE(r);
  ASSERT_TRUE(r->units);
  // In this unit the electron's mass is 0.91, a number near one. The length unit stays at 1, since
  // only the mass is extreme.
  EXPECT_EQ(r->units->mass, 1e-30);
  ASSERT_TRUE(s.worldSettings.unitScale);
  EXPECT_EQ(s.worldSettings.unitScale->length, 1);

  BodyPlan ball = body_plan("Ball");
  ball.mass = 5;
  SceneModel plain = test::empty_builder_scene();
  Result<AddedBodies> none = add_bodies(plain, {ball});
  // For 5 kg neither the result nor the scene has units set: empty means that nothing was changed.
  EXPECT_FALSE(none->units);
  EXPECT_FALSE(plain.worldSettings.unitScale);
}

// With neither along nor at_x given, a body placed on another rests at the middle of the top edge
// and takes that edge's angle. Both plans go in one list, so a plan may stand on a body named
// before it.
TEST(BodyPlacement, StandsOnTheLongestTopEdgeTurnedWithTheSlope) {
  SceneModel s = test::empty_builder_scene();
  BodyPlan slope = body_plan("Slope", "slope");
  slope.slopeAngle = 30;
  BodyPlan block = body_plan("Block", "box");
  block.width = 0.4f, block.height = 0.2f;
  block.on = "Slope";
  ASSERT_TRUE(add_bodies(s, {slope, block}));
  const BodyModel& b = s.bodies[1];
  EXPECT_NEAR(b.transform.angle, M_PI / 6, 1e-6);
  // Half-way up: the slope's sloping side rises from its foot by 2.5 m along it.
  const Vector2 foot = s.bodies[0].shape.vertices[0];
  // The lift is half the block's height of 0.2 m plus a gap of 0.0005 m, measured at right angles
  // to the slope.
  const double along = 2.5, lift = 0.1 + 0.0005;
  // From the foot, go 2.5 m in the slope's direction (cos, sin), then by the lift along its normal
  // (-sin, cos). The foot is a vertex in the slope's own frame and serves as a world point because
  // the slope sits unturned at the origin.
  EXPECT_NEAR(b.transform.position.x, foot.x + along * std::cos(M_PI / 6) - lift * std::sin(M_PI / 6), 1e-4);
  EXPECT_NEAR(b.transform.position.y, foot.y + along * std::sin(M_PI / 6) + lift * std::cos(M_PI / 6), 1e-4);
}

// at_x is a world coordinate and must fall within the top edge of the supporting body; the
// supporting body must have a flat top, and the placed body must fit there.
TEST(BodyPlacement, PutsABodyAtXOnAFloorAndRefusesWhatDoesNotFit) {
  SceneModel s = test::empty_builder_scene();
  BodyPlan floor = body_plan("Floor", "floor");
  floor.width = 4;
  ASSERT_TRUE(add_bodies(s, {floor, body_plan("Ball")}));
  BodyPlan crate = body_plan("Crate", "box");
  crate.on = "Floor";
  crate.atX = 1.5f;
  ASSERT_TRUE(add_bodies(s, {crate}));
  // The crate is 1 m wide and so covers 1.0 to 2.0 m, just reaching the floor's end at 2 m.
  EXPECT_NEAR(s.bodies.back().transform.position.x, 1.5, 1e-5);
  // The floor's top is at y = 0; half the crate's height and the gap of 0.0005 m make 0.5005.
  EXPECT_NEAR(s.bodies.back().transform.position.y, 0.5005, 1e-5);

  const std::string before = encode_scene(s);
  struct Case {
    const char* on;
    std::optional<float> atX;
    const char* message;
  };
  const Case cases[] = {
      {"Floor", 2.5f, "at_x 2.5 m is off 'Floor': its top runs from x = -2.0 to 2.0 m."},
      {"Ball", std::nullopt, "'Ball' has no top surface to rest on (a circle has none)."},
  };
  for (const Case& c : cases) {
    BodyPlan b = body_plan("Box", "box");
    b.on = c.on;
    b.atX = c.atX;
    Result<AddedBodies> r = add_bodies(s, {b});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.message);
  }
  // A wedge set on the crate's left end by its centroid stands partly off it.
  BodyPlan wedge = body_plan("Wedge", "wedge");
  wedge.on = "Crate";
  wedge.along = 0;
  Result<AddedBodies> r = add_bodies(s, {wedge});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "'Wedge' does not fit on 'Crate' there.");
  EXPECT_EQ(encode_scene(s), before);
}

// An update reads the plan as a set of changes: a field left empty keeps the body's value.
// Friction also reaches the contact pairs that name the body, since they carry values of their
// own.
TEST(BodyUpdates, ChangeOnlyTheGivenFieldsAndCarryFrictionIntoPairs) {
  SceneModel s = test::empty_builder_scene();
  BodyPlan box = body_plan("Box", "box");
  box.width = 2;
  box.x = 3;
  box.mass = 4;
  ASSERT_TRUE(add_bodies(s, {box, body_plan("Ball")}));
  s.contactPairs.push_back(ContactPair{s.bodies[0].id, s.bodies[1].id, 0.1f, std::nullopt, 0.2f, std::nullopt});

  BodyPlan change;
  change.name = "Box";
  change.height = 2;
  // The box goes from 2 × 1 to 2 × 2 m. Keeping its 4 kg means that its density must fall from 2
  // to 1.
  change.keepMass = true;
  change.friction = 0.6f;
  Result<UpdatedBody> r = update_body(s, change);
  ASSERT_TRUE(r) << r.error();
  const BodyModel& b = s.bodies[0];
  EXPECT_EQ(b.shape.width, 2);
  EXPECT_EQ(b.shape.height, 2);
  EXPECT_EQ(b.transform.position.x, 3);
  EXPECT_NEAR(body_mass(b), 4, 1e-5);
  // The result lists the changed pairs by their index in scene.contactPairs.
  EXPECT_EQ(r->pairs, std::vector<std::size_t>{0});
  EXPECT_EQ(s.contactPairs[0].friction, 0.6f);
  EXPECT_EQ(s.contactPairs[0].staticFriction, 0.6f);

  // Without keepMass the density of 1 is kept, so 4 × 2 m gives 8 kg.
  BodyPlan grow;
  grow.name = "Box";
  grow.width = 4;
  ASSERT_TRUE(update_body(s, grow));
  EXPECT_NEAR(body_mass(s.bodies[0]), 8, 1e-5);  // its density stays

  BodyPlan nobody;
  nobody.name = "Nobody";
  EXPECT_EQ(update_body(s, nobody).error(), "There is no body named 'Nobody'.");
}

// Units are chosen again on an update as well as on adding: 500 kg moves the mass unit to 1000, so
// the ball counts as 0.5.
TEST(BodyUpdates, SayWhenTheMassesNeedOtherUnits) {
  SceneModel s = test::empty_builder_scene();
  ASSERT_TRUE(add_bodies(s, {body_plan("Ball")}));
  BodyPlan heavy;
  heavy.name = "Ball";
  heavy.mass = 500;
  Result<UpdatedBody> r = update_body(s, heavy);
  ASSERT_TRUE(r);
  ASSERT_TRUE(r->units);
  EXPECT_EQ(r->units->mass, 1000);
}

// The ball has a rope to a fixed point, a rod to another body and a contact pair. Removing it must
// take all three and the rope's marker, yet leave the body at the rod's other end.
TEST(BodyRemoval, TakesItsConnectionsForcesPairsAndUnusedPivotMarkers) {
  SceneModel s = test::empty_builder_scene();
  ASSERT_TRUE(add_bodies(s, {body_plan("Ball"), body_plan("Other")}));
  // Both bodies start at the origin; the rod would be refused if its two ends were at the same
  // point.
  s.bodies[1].transform.position = {3, 0};
  ConnectionPlan hang;
  hang.type = "rope";
  hang.bodyA = "Ball";
  hang.pointB = Point{0, 2};
  ASSERT_TRUE(connect(s, hang));
  ConnectionPlan rod;
  rod.type = "rod";
  rod.bodyA = "Other";
  rod.bodyB = "Ball";
  ASSERT_TRUE(connect(s, rod));
  s.contactPairs.push_back(ContactPair{s.bodies[0].id, s.bodies[1].id, 0.1f, std::nullopt, std::nullopt, std::nullopt});
  ASSERT_EQ(s.bodies.size(), 3u);  // with the rope's pivot marker
  // remove_body returns an error or nothing, so a false value here means success, the reverse of
  // the Result checks above.
  ASSERT_FALSE(remove_body(s, "Ball"));
  ASSERT_EQ(s.bodies.size(), 1u);
  EXPECT_EQ(s.bodies[0].name, "Other");
  EXPECT_TRUE(s.joints.empty());
  EXPECT_TRUE(s.contactPairs.empty());
  EXPECT_EQ(remove_body(s, "Ball")->message, "There is no body named 'Ball'.");
}

}  // namespace
}  // namespace lab
