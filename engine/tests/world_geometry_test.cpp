/*
 * Checks how outlines and strips become collision shapes, first as plain geometry and then in a
 * running scene. The geometry tests judge pieces and outlines by point count, winding and area.
 * The scene tests build a SceneModel, apply it to a Lab, step it and read the flat array of
 * fill_state, where six leading entries are followed by six for each body, starting with x and y.
 * The scene has to be applied before it is stepped, and 240 steps make 2 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lab/apply_scene.h"
#include "lab/lab_clock.h"
#include "core/world/polygon_pieces.h"
#include "core/world/strip_path.h"
#include "world_test_scenes.h"

namespace lab {
namespace {

// The sum is signed, so a clockwise piece lowers it instead of passing as a good one.
double total_area(const std::vector<Outline>& pieces) {
  double sum = 0;
  for (const Outline& p : pieces) sum += signed_area(p);
  return sum;
}

// Takes the cross product of the two edges at each corner, wrapping round at the end. Zero fails
// as well, so a collinear or repeated point is refused just like a right turn.
bool convex_ccw(const Outline& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2 &a = p[i], &b = p[(i + 1) % p.size()], &c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) return false;
  }
  return true;
}

Outline regular(int sides, float radius) {
  Outline out;
  for (int i = 0; i < sides; ++i) {
    out.push_back({float(radius * std::cos(2 * M_PI * i / sides)), float(radius * std::sin(2 * M_PI * i / sides))});
  }
  return out;
}

TEST(WorldGeometry, PolygonsSplitIntoConvexPiecesOfAtMostEight) {
  Outline star;
  for (int i = 0; i < 20; ++i) {
    const double r = i % 2 ? 0.4 : 1.0;
    star.push_back({float(r * std::cos(M_PI * i / 10)), float(r * std::sin(M_PI * i / 10))});
  }
  const Outline lShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  // Reversing the points turns the signed area from 3 to -3, which is why the expected area below
  // drops the sign.
  Outline clockwiseL(lShape.rbegin(), lShape.rend());
  struct Case {
    const char* name;
    Outline outline;
  } cases[] = {{"triangle", {{0, 0}, {1, 0}, {0, 1}}},
               {"L", lShape},
               {"clockwise L", clockwiseL},
               {"32-gon", regular(32, 1)},
               {"star", star},
               {"repeated points", {{0, 0}, {0, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0, 1}, {0, 0}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Outline> pieces = convex_pieces(c.outline);
    ASSERT_FALSE(pieces.empty());
    for (const Outline& p : pieces) {
      EXPECT_LE(p.size(), 8u);
      EXPECT_TRUE(convex_ccw(p));
    }
    // A lost piece would lower the sum and an overlap would raise it; the L must give 2 + 1 = 3 in
    // either winding.
    EXPECT_NEAR(total_area(pieces), std::fabs(signed_area(c.outline)), 1e-5);
  }
}

TEST(WorldGeometry, DegenerateOutlinesGiveNoPieces) {
  EXPECT_TRUE(convex_pieces({{0, 0}, {1, 0}}).empty());
  EXPECT_TRUE(convex_pieces({{0, 0}, {1, 0}, {2, 0}, {3, 0}}).empty());
  // A true triangle, but with legs of 0.0001 its area is only 5e-9, which counts as degenerate
  // too.
  EXPECT_TRUE(convex_pieces({{0, 0}, {0.0001f, 0}, {0, 0.0001f}}).empty());
}

TEST(WorldGeometry, ThickStripOutlineSurroundsItsCentreLine) {
  Strip strip;
  strip.points = {{0, 0}, {1, 0}, {2, 1}};
  strip.thickness = 0.2f;
  const Outline centre = strip_centre_line(strip);
  const Outline outline = strip_outline(centre, strip.thickness);
  // Three centre points give six outline points, one on either side of each. The first lies half
  // the thickness, 0.1, below the first segment, and the outline runs counter-clockwise from
  // there.
  ASSERT_EQ(outline.size(), 6u);
  EXPECT_GT(signed_area(outline), 0);
  EXPECT_FLOAT_EQ(outline.front().y, -0.1f);
  EXPECT_TRUE(strip_outline(centre, 0).empty());
}

TEST(WorldGeometry, SpiralWithoutPointsIsSampledFromItsTurns) {
  Strip strip;
  strip.kind = StripKind::spiral;
  strip.radius = 2;
  strip.turns = 3;
  const Outline line = strip_centre_line(strip);
  EXPECT_GT(line.size(), 100u);
  // The spiral ends at its full radius, measured from the origin of the strip.
  EXPECT_NEAR(std::hypot(line.back().x, line.back().y), 2, 1e-5);
}

// A ball dropped onto a strip without thickness lands on it, whichever way
// the strip was drawn; a thick strip holds it at half the thickness above.
TEST(WorldGeometry, StripsStopBodiesFromAbove) {
  for (auto [thickness, reversed] : {std::pair{0.0f, false}, {0.0f, true}, {0.2f, false}}) {
    SCOPED_TRACE(testing::Message() << thickness << (reversed ? " reversed" : ""));
    SceneModel s = test::empty_scene();
    BodyModel track = test::body("Track", test::circle(0.05f), 0, 0, BodyType::staticBody);
    track.strip = Strip{};
    track.strip->points = reversed ? std::vector<Vector2>{{3, 0}, {-3, 0}} : std::vector<Vector2>{{-3, 0}, {3, 0}};
    track.strip->thickness = thickness;
    s.bodies.push_back(track);
    // Dropped at x = 1, well clear of the track's own circle of radius 0.05 at the origin, so only
    // the strip can stop it.
    s.bodies.push_back(test::body("Ball", test::circle(0.1f), 1, 1));
    Lab lab;
    ASSERT_EQ(apply_scene(lab, s), kApplied);
    step(lab, 240);
    // Entry 13 is the y of the second body: its radius 0.1 alone on the thin strip, 0.1 + 0.2 / 2
    // = 0.2 on the thick one.
    EXPECT_NEAR(fill_state(lab)[12 + 1], 0.1 + thickness / 2, 0.01);
  }
}

TEST(WorldGeometry, CompoundBodyGetsEveryPartsMass) {
  SceneModel s = test::empty_scene({0, 0});
  BodyModel b = test::body("Dumbbell", test::box(1, 0.1f), 0, 0);
  b.parts = std::vector<BodyPart>{{test::circle(0.3f), {-0.5f, 0}, 0}, {test::circle(0.3f), {0.5f, 0}, 0}};
  b.material.density = 2;
  s.bodies.push_back(b);
  Lab lab;
  ASSERT_EQ(apply_scene(lab, s), kApplied);
  // The body's own box counts along with its parts, and where they overlap the area counts twice:
  // 0.1 + 0.565 = 0.665, so the mass is about 1.331 at density 2.
  const double area = 0.1 + 2 * M_PI * 0.09;
  EXPECT_NEAR(lab.adapter->bodies[0]->GetMass(), 2 * area, 1e-4);
}

}  // namespace
}  // namespace lab

namespace lab {
namespace {

// Outlines a hand or a hostile file may hold: each builds or fails with the
// shape error, and what builds runs with finite state.
TEST(WorldGeometry, OddShapesBuildOrFailCleanly) {
  Outline bigStar;
  for (int i = 0; i < 1024; ++i) {
    const double r = i % 2 ? 0.2 : 1.0;
    bigStar.push_back({float(r * std::cos(2 * M_PI * i / 1024)), float(r * std::sin(2 * M_PI * i / 1024))});
  }
  Strip onePoint;
  onePoint.points = {{0, 0}};
  Strip manyTurns;
  manyTurns.kind = StripKind::spiral;
  manyTurns.radius = 1;
  // Sampling so many turns at a fixed angle would not end, so this case needs a bound on the
  // number of points.
  manyTurns.turns = 1e30f;
  struct Case {
    const char* name;
    Shape shape;
    std::optional<Strip> strip;
    Status status;
  } cases[] = {
      {"bow tie", test::polygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), std::nullopt, kApplied},
      {"all one point", test::polygon({{1, 1}, {1, 1}, {1, 1}}), std::nullopt, kWorldError},
      {"1024-point star", test::polygon(bigStar), std::nullopt, kApplied},
      // Box2D cannot find the mass of a moving box this thin.
      {"hair-thin box", test::box(1, 1e-30f), std::nullopt, kWorldError},
      {"negative radius", test::circle(-1), std::nullopt, kWorldError},
      {"strip of one point", test::circle(0.1f), onePoint, kWorldError},
      {"spiral of endless turns", test::circle(0.1f), manyTurns, kApplied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneModel s = test::empty_scene();
    s.bodies.push_back(test::body("Odd", c.shape, 0, 0));
    s.bodies.back().strip = c.strip;
    s.bodies.push_back(test::body("Ball", test::circle(0.1f), 0.3f, 2));
    Lab lab;
    const Status status = apply_scene(lab, s);
    EXPECT_EQ(status, c.status) << std::string(lab.result.begin(), lab.result.end());
    if (status == kWorldError) EXPECT_EQ(std::string(lab.result.begin(), lab.result.end()), "Invalid shape configuration");
    // A refused scene is stepped too: the lab has to stay usable after the error.
    step(lab, 60);
    const std::vector<double>& v = fill_state(lab);
    // Starts after the six leading entries. NaN passes here while infinity does not; only an
    // applied scene must be finite throughout.
    for (std::size_t i = 6; i < v.size(); ++i) EXPECT_FALSE(std::isinf(v[i])) << i;
    if (status == kApplied) {
      for (std::size_t i = 6; i < v.size(); ++i) EXPECT_TRUE(std::isfinite(v[i])) << i;
    }
  }
}

}  // namespace
}  // namespace lab
