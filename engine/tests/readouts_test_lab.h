#pragma once
// A lab with a scene applied, for the readout tests.
#include <gtest/gtest.h>

#include "lab/apply_scene.h"
#include "lab/lab_clock.h"
#include "world_test_scenes.h"

namespace lab::test {

inline Lab applied(SceneModel scene) {
  Lab lab;
  lab.scene = untitled_scene();
  EXPECT_EQ(apply_scene(lab, std::move(scene)), kApplied);
  return lab;
}

inline Lab run(SceneModel scene, int ticks) {
  Lab lab = applied(std::move(scene));
  step(lab, ticks);
  return lab;
}

inline BodyModel ground() { return body("ground", box(20, 1), 0, -0.5f, BodyType::staticBody); }

}  // namespace lab::test
