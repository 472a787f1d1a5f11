#pragma once
// The connection specification: what the assistant's connect, editing's
// connect and the template builders say about a connection. Points are
// world coordinates; `pointB` without `bodyB` fixes the far end to the
// ground (a pivot marker there).
#include <optional>
#include <string>

#include "authoring/geometry/pose.h"

namespace lab {

struct ConnectionPlan {
  std::string type;
  std::string bodyA;
  std::optional<std::string> bodyB;
  std::optional<Point> pointA, pointB;
  std::optional<float> stiffness, damping, length;
  std::optional<Point> wheel;   // a pulley's wheel centre
  std::optional<float> radius;  // a pulley's wheel radius
  std::optional<float> link;    // a chain's link length
  std::optional<std::string> breakWhen;
};

// Calls visit(field, member) for every member under its field name.
template <typename Plan, typename Visit>
void visit_connection_plan(Plan& s, Visit&& visit) {
  visit("type", s.type);
  visit("bodyA", s.bodyA);
  visit("bodyB", s.bodyB);
  visit("pointA", s.pointA);
  visit("pointB", s.pointB);
  visit("stiffness", s.stiffness);
  visit("damping", s.damping);
  visit("length", s.length);
  visit("wheel", s.wheel);
  visit("radius", s.radius);
  visit("link", s.link);
  visit("breakWhen", s.breakWhen);
}

}  // namespace lab
