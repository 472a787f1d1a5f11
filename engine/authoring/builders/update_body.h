#pragma once
// Changing a body from a specification whose name names it: only the
// fields given change.
#include <optional>
#include <vector>

#include "authoring/builders/body_plan.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct UpdatedBody {
  std::size_t body = 0;
  // The contact pairs of the body that took its new friction (μk, and its μs
  // or μk where it has none), when the friction was given.
  std::vector<std::size_t> pairs;
  std::optional<UnitScale> units;  // when the masses left 0.01..100 of the mass unit
};

Result<UpdatedBody> update_body(SceneModel& scene, const BodyPlan& plan);

// The same for body `index` (in range), whatever the specification's name.
Result<UpdatedBody> update_body_at(SceneModel& scene, std::size_t index, const BodyPlan& plan);

}  // namespace lab
