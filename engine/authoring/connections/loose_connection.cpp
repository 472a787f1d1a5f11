/*
 * Puts a connection that has no bodies yet into the scene by applying the end rule to its first
 * end and then its second. place_loose_ends only reads the scene; add_loose_connection appends the
 * joint and settles both ends on it.
 */
#include "authoring/connections/loose_connection.h"

namespace lab {

bool may_lie_loose(JointType type) { return end_may_change_body(type) && type != JointType::separator; }

std::optional<LooseEnds> place_loose_ends(const SceneModel& scene, JointType type, Point from, Point to,
                                          double tolerance) {
  if (!may_lie_loose(type)) return std::nullopt;
  const std::optional<EndPlacement> first = place_end(scene, type, std::nullopt, std::nullopt, from, tolerance);
  if (!first) return std::nullopt;
  const std::optional<EndPlacement> second = place_end(scene, type, std::nullopt, first->body, to, tolerance);
  if (!second) return std::nullopt;
  return LooseEnds{*first, *second};
}

void add_loose_connection(SceneModel& scene, JointModel connection, Point from, Point to, const LooseEnds& ends) {
  // Identities first: placing the first end may remove unused markers and
  // move the indices the placements name.
  std::optional<UniqueID> holders[2];
  const EndPlacement* placements[2] = {&ends.first, &ends.second};
  for (int e = 0; e < 2; ++e) {
    const std::optional<std::size_t> b = placements[e]->body;
    if (b && *b < scene.bodies.size()) holders[e] = scene.bodies[*b].id;
  }
  // Both anchors are set before either end settles, since settling the first already measures the
  // distance to the second.
  connection.anchorA = vector2(from);
  connection.anchorB = vector2(to);
  scene.joints.push_back(std::move(connection));
  // This index holds through both settlings, which add and remove bodies but no joints.
  const std::size_t index = scene.joints.size() - 1;
  for (int e = 0; e < 2; ++e) settle_connection_end(scene, index, e, placements[e]->at, holders[e]);
}

}  // namespace lab
