/*
 * Builders that fill in just the fields a test scene needs and leave the rest at their defaults; a
 * test starts from empty_scene and adds bodies and joints to it.
 */
#pragma once
// Small scenes built in code for the world and description tests.
#include <string>

#include "core/scene/document.h"

namespace lab::test {

inline BodyModel body(const std::string& id, Shape shape, float x, float y, BodyType type = BodyType::dynamicBody) {
  BodyModel b;
  b.id = id;
  b.name = id;
  b.type = type;
  b.shape = std::move(shape);
  b.transform.position = {x, y};
  // With density 1 the mass in kg equals the area, so a box of 1 by 2 weighs 2 kg.
  b.material.density = 1;
  return b;
}

inline Shape circle(float radius) {
  Shape s;
  s.type = ShapeType::circle;
  s.radius = radius;
  return s;
}

inline Shape box(float width, float height) {
  Shape s;
  s.type = ShapeType::rectangle;
  s.width = width;
  s.height = height;
  return s;
}

inline Shape polygon(std::vector<Vector2> vertices) {
  Shape s;
  s.type = ShapeType::polygon;
  s.vertices = std::move(vertices);
  return s;
}

// The anchors are points in the scene, not offsets from the bodies.
inline JointModel joint(const std::string& id, JointType type, const std::string& a, const std::string& b,
                        Vector2 anchorA, Vector2 anchorB) {
  JointModel j;
  j.id = id;
  j.name = id;
  j.type = type;
  j.bodyA = a;
  j.bodyB = b;
  j.anchorA = anchorA;
  j.anchorB = anchorB;
  return j;
}

// A new scene with the given gravity and nothing in it.
inline SceneModel empty_scene(Vector2 gravity = {0, -9.81f}) {
  SceneModel s = new_scene();
  s.worldSettings.gravity = gravity;
  return s;
}

}  // namespace lab::test
