#pragma once
// The oscillation state of a body held by springs: the springs attached to it
// are combined along the line of the first one, and the displacement is
// measured from where they and gravity balance.
#include <optional>
#include <vector>

#include "core/readouts/trace_sample.h"
#include "core/world/adapter.h"
#include "core/world/snapshot.h"

namespace lab {

// Per scene body index, the indices of the spring joints attached to it.
std::vector<std::vector<int>> springs_by_body(const SceneModel& scene);

std::optional<OscillationState> oscillation_state(const Box2DAdapter& adapter, const BodySnapshot& body,
                                                  const std::vector<int>& springs,
                                                  const std::vector<const JointSnapshot*>& joints);

}  // namespace lab
