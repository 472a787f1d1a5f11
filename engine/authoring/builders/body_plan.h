#pragma once
// The body specification: what the assistant's add_bodies and update_body,
// editing's add and the template builders say about a body. Every member
// but `name` is optional; lengths in metres, angles in degrees, speeds in
// m/s and rad/s. `points` are relative to (x, y).
#include <optional>
#include <string>
#include <vector>

#include "authoring/geometry/pose.h"

namespace lab {

struct BodyPlan {
  std::string name;
  std::optional<std::string> shape;
  std::optional<float> x, y;
  std::optional<float> radius, width, height;
  std::optional<float> slopeAngle, slopeLength;
  std::optional<std::string> risesTo;
  std::optional<float> smoothFoot;
  std::optional<float> angle;
  std::optional<bool> fixed;
  std::optional<float> mass, density;
  std::optional<float> vx, vy, omega;
  std::optional<float> friction, staticFriction, restitution, charge;
  std::optional<std::string> color, look;
  std::optional<int> sides;
  std::optional<std::vector<Point>> points;
  std::optional<float> thickness, turns;
  std::optional<bool> clockwise, roundEnds;
  std::optional<float> tolerance;
  std::optional<bool> smooth;
  std::optional<std::string> on;
  std::optional<bool> fixedRotation;
  std::optional<std::string> removeWhen, freezeWhen;
  std::optional<float> potentialZeroY;
  std::optional<bool> keepMass, pointContact;
  std::optional<float> along, atX;
};

// Calls visit(field, member) for every member under its field name, so
// that each reader of specifications walks the one list.
template <typename Plan, typename Visit>
void visit_body_plan(Plan& s, Visit&& visit) {
  visit("name", s.name);
  visit("shape", s.shape);
  visit("x", s.x);
  visit("y", s.y);
  visit("radius", s.radius);
  visit("width", s.width);
  visit("height", s.height);
  visit("slopeAngle", s.slopeAngle);
  visit("slopeLength", s.slopeLength);
  visit("risesTo", s.risesTo);
  visit("smoothFoot", s.smoothFoot);
  visit("angle", s.angle);
  visit("fixed", s.fixed);
  visit("mass", s.mass);
  visit("density", s.density);
  visit("vx", s.vx);
  visit("vy", s.vy);
  visit("omega", s.omega);
  visit("friction", s.friction);
  visit("staticFriction", s.staticFriction);
  visit("restitution", s.restitution);
  visit("charge", s.charge);
  visit("color", s.color);
  visit("look", s.look);
  visit("sides", s.sides);
  visit("points", s.points);
  visit("thickness", s.thickness);
  visit("turns", s.turns);
  visit("clockwise", s.clockwise);
  visit("roundEnds", s.roundEnds);
  visit("tolerance", s.tolerance);
  visit("smooth", s.smooth);
  visit("on", s.on);
  visit("fixedRotation", s.fixedRotation);
  visit("removeWhen", s.removeWhen);
  visit("freezeWhen", s.freezeWhen);
  visit("potentialZeroY", s.potentialZeroY);
  visit("keepMass", s.keepMass);
  visit("pointContact", s.pointContact);
  visit("along", s.along);
  visit("atX", s.atX);
}

}  // namespace lab
