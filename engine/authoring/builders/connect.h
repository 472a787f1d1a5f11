#pragma once
// Connecting bodies from a connection specification: springs, ropes, rods,
// pins, dampers, length actuators, pulleys and chains.
#include <optional>
#include <string>
#include <vector>

#include "authoring/builders/connection_plan.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct ChainMade {
  std::size_t links = 0;
  std::string first, last;  // the names of its first and last links
  double length = 0;        // m, the chain's length
  double mass = 0;          // kg, of all its links
};

struct Connected {
  std::vector<std::size_t> joints;  // the connection, or a chain's pins in order
  std::vector<std::size_t> bodies;  // bodies it added: a pivot marker, a chain's links
  std::optional<ChainMade> chain;
};

// The ends are `pointA` and `pointB` or the bodies' centres (a pin has one
// point: `pointA`, else `pointB`, else the first body's centre). Refusals:
// unknownConnection and unknownBody; "A connection needs two different
// bodies."; "Give body_b, or point_b for a fixed point."; "The two ends are
// at the same point: give a length, or other points."; "A pulley joins two
// bodies: give body_b."; "A pulley needs two different bodies, at least one
// of them moving."; "A pulley needs a wheel: give wheel [x, y]."; the
// chain's refusals; "break_when cannot be read: <message>".
Result<Connected> connect(SceneModel& scene, const ConnectionPlan& plan);

}  // namespace lab
