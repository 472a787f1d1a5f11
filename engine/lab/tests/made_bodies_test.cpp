#include <gtest/gtest.h>

#include "authoring/connections/pivot_marker.h"
#include "lab/made_bodies.h"
#include "core/scene/document.h"

namespace lab {
namespace {

TEST(MadeBodies, TheBodiesAnEditAdded) {
  SceneModel before = new_scene();
  before.bodies = {make_pivot_marker({0, 0}), make_pivot_marker({0, 1})};
  SceneModel after = before;
  after.bodies.insert(after.bodies.begin() + 1, make_pivot_marker({1, 1}));
  after.bodies.push_back(make_pivot_marker({2, 2}));
  EXPECT_EQ(made_bodies(before, after), (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace lab
