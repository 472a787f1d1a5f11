#pragma once
// Adding bodies from their specifications, in list order: each name must
// be new, its conditions must read, and a body given `on` is placed on the
// named body (one of the scene's or one earlier in the list). A refusal
// anywhere in the list adds none of them.
#include <optional>
#include <vector>

#include "authoring/builders/body_plan.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct AddedBodies {
  std::vector<std::size_t> bodies;  // their indices, in list order
  std::optional<UnitScale> units;   // the engine units, when they were re-chosen
};

// After all are in, the engine units are re-chosen when a moving body's
// mass lies outside 0.0001..10000 of the mass unit. At most 1000 bodies a
// call ("At most 1000 bodies are added at a time."); a name empty or taken:
// "A body needs a name." or the nameTaken refusal.
Result<AddedBodies> add_bodies(SceneModel& scene, const std::vector<BodyPlan>& plans);

// Places body `index` of `scene` as its specification's `on`, `along` and
// `atX` say (nothing without them).
std::optional<Error> place_as_specified(SceneModel& scene, std::size_t index, const BodyPlan& plan);

}  // namespace lab
