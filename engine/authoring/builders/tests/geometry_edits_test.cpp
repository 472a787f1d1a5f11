// Cutting, combining and mirroring bodies: areas and masses are kept or
// made as the outlines say, and the refusals leave the scene as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/builders/add_bodies.h"
#include "authoring/builders/body_from_plan.h"
#include "authoring/builders/combine_bodies.h"
#include "authoring/builders/connect.h"
#include "authoring/builders/cut_bodies.h"
#include "authoring/builders/mirror_bodies.h"
#include "authoring/builders/tests/builder_test_scenes.h"
#include "core/description/body_geometry.h"

namespace lab {
namespace {

using test::body_plan;

// A 2 × 1 box at the origin and a ball of radius 0.5 at (1, 0).
SceneModel box_and_ball() {
  // Width and mass are both 2, so with the height of 1 the density is 1 and the areas and masses
  // in the cutting test come out as the same numbers.
  SceneModel s = test::empty_builder_scene();
  BodyPlan box = body_plan("Box", "box");
  box.width = 2;
  box.mass = 2;
  BodyPlan ball = body_plan("Ball");
  ball.x = 1;
  // Order matters: the tests reach the box as bodies[0] and the ball as bodies[1]. A failed EXPECT
  // lets the function go on to its return, while ASSERT cannot be used in a function that returns
  // a value.
  EXPECT_TRUE(add_bodies(s, {box, ball}));
  return s;
}

// Turns the outline's centroid by the body's angle and adds the body's position. The result is
// where the material lies in the scene, whatever point a cut piece has taken as its own origin.
double world_centre_x(const BodyModel& b) {
  const AreaAndCentroid a = body_area(b);
  return b.transform.position.x + std::cos(b.transform.angle) * a.cx - std::sin(b.transform.angle) * a.cy;
}

TEST(CutBodies, SplitsWhatTheSegmentCrossesAndKeepsTheDensity) {
  SceneModel s = box_and_ball();
  s.bodies[1].transform.position = {5, 0};  // out of the knife's way
  // The segment runs straight down at x = -0.5, from above the box to below it, so it crosses the
  // outline twice. The box spans x from -1 to 1 and falls into pieces 0.5 and 1.5 wide.
  Result<std::vector<std::size_t>> r = cut_bodies(s, {-0.5, 2}, {-0.5, -2});
  ASSERT_TRUE(r) << r.error();
  ASSERT_EQ(r->size(), 2u);
  // The two pieces take the place of the one box, and the ball is still there: 2 - 1 + 2 = 3.
  EXPECT_EQ(s.bodies.size(), 3u);
  const BodyModel &left = s.bodies[(*r)[0]], &right = s.bodies[(*r)[1]];
  EXPECT_EQ(left.name, "Box 1");
  EXPECT_EQ(right.name, "Box 2");
  EXPECT_NEAR(body_area(left).area + body_area(right).area, 2, 1e-6);
  EXPECT_NEAR(body_mass(left) + body_mass(right), 2, 1e-5);
  // The narrow piece spans x from -1 to -0.5, so its centre is at -0.75. Taking the smaller of the
  // two centres keeps the check independent of which piece is listed first.
  EXPECT_NEAR(std::min(world_centre_x(left), world_centre_x(right)), -0.75, 1e-6);
}

TEST(CutBodies, ALineEndingInsideOrMissingEverythingCutsNothing) {
  SceneModel s = box_and_ball();
  const std::string before = encode_scene(s);
  // The first segment enters the box through its left side at x = -1 and stops inside at x = -0.5,
  // which is one crossing only. The second passes at y = 5, above both bodies. Both get the same
  // refusal.
  for (const auto& [from, to] : {std::pair{Point{-3, 0}, Point{-0.5, 0}}, std::pair{Point{-3, 5}, Point{3, 5}}}) {
    Result<std::vector<std::size_t>> r = cut_bodies(s, from, to);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "The segment passes right through no body (it must cross an outline twice).");
  }
  EXPECT_EQ(encode_scene(s), before);
}

TEST(CombineBodies, UnionDifferenceAndIntersectionMakeTheirAreas) {
  // The ball's half inside the box: π/8 of overlap.
  const double box = 2, ball = M_PI * 0.25, overlap = M_PI * 0.25 / 2;
  struct Case {
    const char* operation;
    double area;
  };
  // With areas of 2, about 0.785 and an overlap of about 0.393, the union is 2.393, the difference
  // 1.607 and the intersection 0.393. The capital in "Difference" checks that the operation's name
  // is not tied to lower case.
  for (const Case& c : {Case{"union", box + ball - overlap}, Case{"Difference", box - overlap},
                        Case{"intersection", overlap}}) {
    SCOPED_TRACE(c.operation);
    SceneModel s = box_and_ball();
    // Copied before the call, because combining changes the list of bodies. The one body left must
    // carry the identity and the name of the first body in the list.
    const UniqueID id = s.bodies[0].id;
    Result<std::size_t> r = combine_bodies(s, c.operation, {"Box", "Ball"});
    ASSERT_TRUE(r) << r.error();
    ASSERT_EQ(s.bodies.size(), 1u);
    EXPECT_EQ(s.bodies[*r].id, id);
    EXPECT_EQ(s.bodies[*r].name, "Box");
    // A regular 48-gon drawn inside a circle has about 0.3 % less area than the circle, so a
    // tolerance of 1 % leaves room for it.
    EXPECT_NEAR(body_area(s.bodies[*r]).area, c.area, 0.01 * c.area);  // the ball as a 48-gon
  }
}

TEST(CombineBodies, Refusals) {
  SceneModel s = box_and_ball();
  BodyPlan far = body_plan("Far");
  far.x = 10;
  ASSERT_TRUE(add_bodies(s, {far}));
  const std::string before = encode_scene(s);
  struct Case {
    const char* operation;
    std::vector<std::string> bodies;
    const char* message;
  };
  // A body named twice counts once, so Box with Box is too few. Far sits at x = 10, touching
  // neither of the others: a union with it would be in separate parts, and an intersection of all
  // three is empty.
  const Case cases[] = {
      {"xor", {"Box", "Ball"}, "operation is union, difference or intersection."},
      {"union", {"Box"}, "Give at least two bodies."},
      {"union", {"Box", "Box"}, "Give at least two bodies."},
      {"union", {"Box", "Nobody"}, "There is no body named 'Nobody'."},
      {"union", {"Box", "Far"}, "The bodies do not overlap."},
      {"intersection", {"Box", "Ball", "Far"}, "Nothing would be left."},
  };
  for (const Case& c : cases) {
    Result<std::size_t> r = combine_bodies(s, c.operation, c.bodies);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.message);
  }
  // A 4 × 4 square around the 2 × 1 box covers it completely, so taking it away from the box
  // leaves no outline.
  BodyPlan inner = body_plan("Inner", "box");
  inner.width = inner.height = 4;
  ASSERT_TRUE(add_bodies(s, {inner}));
  EXPECT_EQ(combine_bodies(s, "difference", {"Box", "Inner"}).error(), "Nothing would be left.");
  // The snapshot was taken before Inner was added, so Inner has to go before the scenes are
  // compared. The one comparison covers the cases of the loop as well as the last refusal.
  s.bodies.pop_back();
  EXPECT_EQ(encode_scene(s), before);
}

TEST(MirrorBodies, TurnsOutlinesPositionsMotionAndAnchorsOver) {
  SceneModel s = test::empty_builder_scene();
  BodyPlan slope = body_plan("Slope", "slope");
  slope.x = 2;
  slope.vx = 1;
  slope.omega = 2;
  slope.fixed = false;
  ASSERT_TRUE(add_bodies(s, {slope, body_plan("Ball")}));
  ConnectionPlan rod;
  rod.type = "rod";
  rod.bodyA = "Slope";
  rod.bodyB = "Ball";
  // Half a unit to the right of the slope's position at x = 2. Joint anchors are held in scene
  // coordinates, which is why this one is expected at -2.5 after the mirroring and not at an
  // offset from the body.
  rod.pointA = Point{2.5, 0};
  ASSERT_TRUE(connect(s, rod));
  // Kept from before the call, since the mirroring changes bodies[0] in place.
  const double area = body_area(s.bodies[0]).area;
  MirrorPlan m;
  m.bodies = {"Slope"};
  // The mirror line goes through (0, 0) and (0, 1), the y axis. Every x changes sign, so position
  // 2 becomes -2 and velocity 1 becomes -1, and a reflection also reverses the sense of turning,
  // so omega 2 becomes -2.
  m.a = Point{0, 0};
  m.b = Point{0, 1};
  Result<Mirrored> r = mirror_bodies(s, m);
  ASSERT_TRUE(r) << r.error();
  const BodyModel& b = s.bodies[0];
  EXPECT_NEAR(b.transform.position.x, -2, 1e-6);
  EXPECT_NEAR(b.velocity.x, -1, 1e-6);
  EXPECT_EQ(b.angularVelocity, -2);
  EXPECT_NEAR(body_area(b).area, area, 1e-6);
  EXPECT_NEAR(s.joints[0].anchorA.x, -2.5, 1e-6);
  EXPECT_EQ(s.joints[0].anchorB.x, 0);  // the ball stays
  // The slope rose to the right; its mirror image rises to the left.
  const Vector2* top = &b.shape.vertices[0];
  // Looks for the highest vertex in the body's own frame; the line after the loop turns and shifts
  // it into the scene.
  for (const Vector2& v : b.shape.vertices) {
    if (v.y > top->y) top = &v;
  }
  const double topX = b.transform.position.x + std::cos(b.transform.angle) * top->x - std::sin(b.transform.angle) * top->y;
  // Mirroring the position alone would leave the high end on the right. Finding it to the left of
  // the body's position shows that the outline itself was turned over.
  EXPECT_LT(topX, b.transform.position.x);

  MirrorPlan axis;
  // Here the line is given by a direction alone, without points. The result reports the line that
  // was used, and two ends at the same height make it horizontal.
  axis.bodies = {"Ball"};
  axis.axis = "horizontal";
  Result<Mirrored> h = mirror_bodies(s, axis);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->a.y, h->b.y);
  // An empty plan lacks both the bodies and the line; the missing bodies are what is reported.
  EXPECT_EQ(mirror_bodies(s, MirrorPlan{}).error(), "Give the bodies to mirror.");
  // Two equal points fix no direction, so they define no mirror line.
  MirrorPlan same{{"Ball"}, Point{1, 1}, Point{1, 1}, std::nullopt};
  EXPECT_EQ(mirror_bodies(s, same).error(), "a and b must be two different points.");
}

}  // namespace
}  // namespace lab
