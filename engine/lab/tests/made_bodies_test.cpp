/*
 * Checks that remember_made records added bodies by their indices in the edited scene: one
 * inserted at 1 and one appended at 3, around the two already there.
 */
#include <gtest/gtest.h>

#include "authoring/connections/pivot_marker.h"
#include "lab/made_bodies.h"
#include "core/scene/document.h"

namespace lab {
namespace {

TEST(MadeBodies, TheBodiesAnEditAdded) {
  Lab lab;
  SceneModel before = new_scene();
  before.bodies = {make_pivot_marker({0, 0}), make_pivot_marker({0, 1})};
  lab.scene = before;
  lab.scene.bodies.insert(lab.scene.bodies.begin() + 1, make_pivot_marker({1, 1}));
  lab.scene.bodies.push_back(make_pivot_marker({2, 2}));
  remember_made(lab, before);
  EXPECT_EQ(lab.made, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace lab
