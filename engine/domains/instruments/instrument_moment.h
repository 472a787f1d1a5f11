#pragma once
// The moment the instruments read: a snapshot of the world built from the
// scene (the live one, or one recorded for review) with the recording
// around it, and the view the graphs are seen in.
#include <optional>
#include <vector>

#include "core/readouts/quantities.h"
#include "core/readouts/recording.h"
#include "core/world/snapshot.h"
#include "core/world/units.h"

namespace lab {

struct InstrumentMoment {
  const SceneModel& scene;  // as built, in scene units
  Scale scale;
  const PhysicsSnapshot* snapshot = nullptr;  // none: no world was built
  double time = 0;                            // scene units
  const Recording& recording;  // its traces by body index and by index in the scene's points
  Viewpoint axes;  // the measuring axes
  const Trace* reference = nullptr;  // the reference body's trace, if any
};

// Where a meter's or control's target lies in the scene, by identity.
struct SceneTarget {
  enum class Kind { none, body, point, joint, variable };
  Kind kind = Kind::none;
  std::size_t index = 0;
};

SceneTarget find_target(const SceneModel& scene, const std::optional<UniqueID>& id);

// Whether the body of scene index `body` is in the snapshot (not removed).
bool in_snapshot(const PhysicsSnapshot& snapshot, std::size_t body);

}  // namespace lab
