#pragma once
// Bodies and connections for the authoring tests, built in code.
#include <string>
#include <vector>

#include "core/scene/document.h"

namespace lab::test {

inline BodyModel body(const std::string& id, Shape shape, float x, float y, BodyType type = BodyType::dynamicBody) {
  BodyModel b;
  b.id = b.name = id;
  b.type = type;
  b.shape = std::move(shape);
  b.transform.position = {x, y};
  return b;
}

inline Shape circle(float radius) { return Shape{ShapeType::circle, radius, 0, 0, {}}; }
inline Shape box(float width, float height) { return Shape{ShapeType::rectangle, 0, width, height, {}}; }

inline JointModel joint(const std::string& id, JointType type, const std::string& a, const std::string& b,
                        Vector2 anchorA, Vector2 anchorB) {
  JointModel j;
  j.id = j.name = id;
  j.type = type;
  j.bodyA = a;
  j.bodyB = b;
  j.anchorA = anchorA;
  j.anchorB = anchorB;
  return j;
}

// A ceiling, a crate hanging from it on a rope and a rod to a ball.
inline SceneModel rigging() {
  SceneModel s = new_scene();
  s.bodies = {body("ceiling", box(10, 0.5f), 0, 5, BodyType::staticBody), body("crate", box(1, 1), 0, 2),
              body("ball", circle(0.5f), 3, 2)};
  s.joints = {joint("rope", JointType::rope, "ceiling", "crate", {0, 4.75f}, {0, 2.5f}),
              joint("rod", JointType::distance, "crate", "ball", {0.5f, 2}, {2.5f, 2})};
  s.metadata.modifiedAt = Date{0};
  return s;
}

}  // namespace lab::test
