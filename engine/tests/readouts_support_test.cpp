// The support forces of a body's snapshot: what the surfaces that carry it
// push with, across and along them.
#include <gtest/gtest.h>

#include "readouts_test_lab.h"

namespace lab {
namespace {

using test::body;
using test::box;

struct SupportCase {
  const char* name;
  float gravity;      // downwards, m/s²
  float push;         // to the right, N
  bool wall;          // a wall just right of the box
  Vector2 normal;     // expected support normal force
  Vector2 traction;   // expected support traction force
};

// A 1 kg box resting on the ground (μ = 0.5) and pushed to the right: the
// ground carries its weight and friction holds the push; a wall it is
// pressed against carries nothing under gravity but is the only support
// without it. Resting contacts settle within 1 % of the forces after 1 s.
class ReadoutSupport : public ::testing::TestWithParam<SupportCase> {};

TEST_P(ReadoutSupport, SurfacesThatCarryTheBody) {
  const SupportCase& c = GetParam();
  SceneModel s = test::empty_scene({0, -c.gravity});
  s.bodies.push_back(test::ground());
  s.bodies.back().material.friction = 0.5f;
  s.bodies.push_back(body("box", box(0.2f, 0.2f), 0, 0.1f));
  s.bodies.back().material.density = 25;  // 1 kg
  s.bodies.back().material.friction = 0.5f;
  if (c.wall) {
    s.bodies.push_back(body("wall", box(0.2f, 2), 0.2f, 1, BodyType::staticBody));
    s.bodies.back().material.friction = 0;
  }
  ForceModel f;
  f.id = "push";
  f.body = "box";
  f.x = std::to_string(c.push);
  s.forces.push_back(f);
  Lab lab = test::run(s, 120);
  const BodySnapshot& b = lab.snapshot->bodies[1];
  const double scale = std::max(1.0, double(c.gravity) + c.push);
  EXPECT_NEAR(b.supportNormalForce.x, c.normal.x, 0.01 * scale);
  EXPECT_NEAR(b.supportNormalForce.y, c.normal.y, 0.01 * scale);
  EXPECT_NEAR(b.supportTractionForce.x, c.traction.x, 0.01 * scale);
  EXPECT_NEAR(b.supportTractionForce.y, c.traction.y, 0.01 * scale);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadoutSupport,
    ::testing::Values(SupportCase{"resting", 9.81f, 0, false, {0, 9.81f}, {0, 0}},
                      SupportCase{"held_by_friction", 9.81f, 2, false, {0, 9.81f}, {-2, 0}},
                      SupportCase{"pressed_on_a_wall", 9.81f, 5, true, {0, 9.81f}, {0, 0}},
                      SupportCase{"weightless_on_a_wall", 0, 5, true, {-5, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lab
