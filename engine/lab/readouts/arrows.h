#pragma once
// The vectors the page draws on each dynamic body: its acceleration, the net
// force and, on request, every force acting on it with its symbol.
#include <string>
#include <vector>

#include "lab/lab.h"

namespace lab {

struct BodyForce {
  std::string kind;    // "weight", "normal", "connection:rope", ...
  std::string symbol;  // "Fg", "N", "Fr", ...
  Vector2 vector;
  Vector2 point;
};

// The forces on the body of scene index `body` in a snapshot of the current world.
std::vector<BodyForce> body_forces(const Lab& lab, const PhysicsSnapshot& snapshot, const BodySnapshot& body);

// JSON array of {"acceleration", "body", "forces" (with `withForces`), "net"}
// for the shown snapshot; "[]" without one.
std::string arrows_json(const Lab& lab, bool withForces);

}  // namespace lab
