#pragma once
// A connection drawn between two points rather than two bodies: each end
// lands by the end rule, on a body under it or on a new pivot marker.
#include <optional>

#include "authoring/connections/end_rule.h"

namespace lab {

// Springs, ropes, rods, dampers and length actuators can lie on their own.
bool may_lie_loose(JointType type);

struct LooseEnds {
  EndPlacement first, second;
};

// The first end put down at `from` and then the second at `to`, each as an
// end held by a new marker: the second end never lands on the body that
// took the first. None for a type that cannot lie loose or a point that is
// not finite.
std::optional<LooseEnds> place_loose_ends(const SceneModel& scene, JointType type, Point from, Point to,
                                          double tolerance);

// Adds `connection` (made by its builder: type, name, settings) with its
// ends where `ends` puts them. Its bodies and anchors are set here; its
// length follows the end rule from the builder's length or, without one,
// from the distance between `from` and `to`.
void add_loose_connection(SceneModel& scene, JointModel connection, Point from, Point to, const LooseEnds& ends);

}  // namespace lab
