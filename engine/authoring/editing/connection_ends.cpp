// Connection ends put down at points: onto the body under each, within the
// tolerance, or onto a new pivot marker, as the end rule says. An end moved,
// and a connection laid loose between two points.
#include <cmath>

#include "authoring/builders/builder_error.h"
#include "authoring/builders/connection_words.h"
#include "authoring/connections/end_rule.h"
#include "authoring/connections/loose_connection.h"
#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "core/scene/new_id.h"

namespace lab {

// Moves one end in two steps: place_connection_end finds where the end lands, then
// move_connection_end applies that placement.
Refusal edit_move_joint_end(SceneModel& scene, const MoveJointEndEdit& e) {
  const std::optional<Point> at = point_of(e.at);
  // A bad index, an end other than 0 or 1 and an unreadable point share one refusal. The
  // conversions of the index to size_t below rely on this test.
  if (!element_at(scene.joints, e.index) || (e.end != 0 && e.end != 1) || !at)
    return refuse(edit_message::kNoSuchConnection);
  // NAN stands for a tolerance that the request left out.
  const std::optional<EndPlacement> placement =
      place_connection_end(scene, std::size_t(e.index), e.end, *at, e.tolerance ? double(*e.tolerance) : NAN);
  if (!placement) return refuse(edit_message::kEndStaysOnBody);
  move_connection_end(scene, std::size_t(e.index), e.end, *placement);
  return std::nullopt;
}

Refusal edit_loose(SceneModel& scene, const LooseEdit& e) {
  if (!e.from || !e.to) return refuse(edit_message::kEndsMissing);
  const std::optional<Point> from = point_of(*e.from), to = point_of(*e.to);
  if (!from || !to) return refuse(edit_message::kPointForm);
  const std::optional<ConnectionKind> kind = connection_word(e.type);
  if (!kind) return refuse(scene_builder_error(SceneBuilderError::unknownConnection, e.type).message);
  if (*kind == ConnectionKind::chain) return refuse(edit_message::kCannotLieLoose);
  // The plan carries just the type word; the ends come later, from the two points.
  ConnectionPlan plan;
  plan.type = e.type;
  Result<JointModel> connection = connection_model(*kind, plan);
  if (!connection) return refuse(connection.error());
  // The joint type is known once the model is built, so this test follows connection_model, while
  // a chain is turned away earlier by its word.
  if (!may_lie_loose(connection->type)) return refuse(edit_message::kCannotLieLoose);
  const double tolerance = e.tolerance ? double(*e.tolerance) : NAN;
  const std::optional<LooseEnds> ends = place_loose_ends(scene, connection->type, *from, *to, tolerance);
  if (!ends) return refuse(edit_message::kCannotLieLoose);
  // Identity and name are set after the last refusal. The name is compared with the scene before
  // the connection joins it, so it can't clash with itself.
  connection->id = new_unique_id();
  connection->name = unique_connection_name(scene, connection->name);
  add_loose_connection(scene, std::move(*connection), *from, *to, *ends);
  return std::nullopt;
}

}  // namespace lab
