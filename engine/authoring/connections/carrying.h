#pragma once
// What moves with a body when an edit moves or turns it: the points that
// belong to it are carried rigidly, the pivot markers that hold its pins go
// along, and the chains hanging on it are laid again.
#include <cstddef>
#include <optional>
#include <vector>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"

namespace lab {

struct CarriedBody {
  std::size_t body;
  Pose pose;
  std::optional<float> width;  // a chain link stretched between its pins
};

struct CarriedAnchors {
  std::size_t joint;
  std::optional<Vector2> anchorA, anchorB;
};

struct CarriedForce {
  std::size_t force;
  Vector2 point;
};

struct Carry {
  std::vector<CarriedBody> bodies;  // the others that move, in scene order
  std::vector<CarriedAnchors> anchors;
  std::vector<CarriedForce> forces;
};

// What moves when body `index` goes to `to`. Carried: the points of its
// applied forces and its ends of connections; the common point of every
// pin, motor or torsion spring that joins it to a pivot marker, with the
// marker and both anchors there; and each chain held by an end pin, laid
// again from the carried pin to its far end. Nothing for an index out of
// range.
Carry plan_carry(const SceneModel& scene, std::size_t index, const Pose& to);

// The move edit: the body at `to` and everything the plan carries.
void apply_carry(SceneModel& scene, std::size_t index, const Pose& to, const Carry& carry);

}  // namespace lab
