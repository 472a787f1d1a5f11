// Degenerate drags and options never make a vertex that is not a number,
// an outline past the vertex cap or a shape past the coordinate cap.
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/drawing/drawn_shape.h"
#include "core/support/limits.h"

namespace lab {
namespace {

bool finite_within_cap(double v) { return std::fabs(v) <= limits::kMaxSceneCoordinate; }

TEST(DrawnShapeLimits, EveryToolGivesAFiniteOutlineWithinTheCaps) {
  const Point starts[] = {{0, 0}, {-3, 7}, {1e11, -1e11}};
  const Point drags[] = {{0, 0}, {1e-30, 0}, {0, -1e-30}, {-1, 0}, {0, 2}, {3, -4}, {2e11, 2e11}, {-7e11, 0}};
  for (DrawingTool tool : {DrawingTool::circle, DrawingTool::box, DrawingTool::slope, DrawingTool::plank,
                           DrawingTool::regularPolygon, DrawingTool::capsule, DrawingTool::spiral}) {
    for (int sides : {3, 7, 12}) {
      for (double turns : {0.25, 1.0, 10.7, 12.0}) {
        for (Point from : starts) {
          for (Point d : drags) {
            SCOPED_TRACE(testing::Message() << "tool " << int(tool) << ", " << sides << " sides, " << turns
                                            << " turns, from (" << from.x << ", " << from.y << ") by (" << d.x
                                            << ", " << d.y << ")");
            const std::optional<DrawnShape> s = drawn_shape(tool, from, from + d, {sides, turns});
            if (!s) continue;  // past the coordinate cap
            EXPECT_LE(s->outline.size(), limits::kMaxPolygonVertices);
            EXPECT_EQ(s->outline.empty(), tool == DrawingTool::circle);
            for (const Point& p : s->outline) ASSERT_TRUE(finite_within_cap(p.x) && finite_within_cap(p.y));
            for (double v : {s->centre.x, s->centre.y, s->angle, s->radius, s->length, s->width, s->height})
              ASSERT_TRUE(finite_within_cap(v));
          }
        }
      }
    }
  }
}

TEST(DrawnShapeLimits, PastTheCapOrNotANumberIsRefused) {
  const double nan = std::nan("");
  EXPECT_FALSE(drawn_shape(DrawingTool::box, {nan, 0}, {1, 1}, {}));
  EXPECT_FALSE(drawn_shape(DrawingTool::capsule, {0, 0}, {0, INFINITY}, {}));
  EXPECT_FALSE(drawn_shape(DrawingTool::circle, {0, 0}, {2e12, 0}, {}));
  // Within the cap at both ends, but the circle would reach past it.
  EXPECT_FALSE(drawn_shape(DrawingTool::circle, {-1e12, 0}, {1e12, 0}, {}));
}

}  // namespace
}  // namespace lab
