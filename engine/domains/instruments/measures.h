#pragma once
// Rulers and protractors: where their ends are, with the ends fixed to a
// body following its pose, and what they read. Stored points are SI (in the
// body's frame for a fixed end); poses and readings are in scene units, as
// the snapshots and the state vector are.
#include <optional>
#include <string>
#include <vector>

#include "core/scene/model.h"
#include "core/world/units.h"

namespace lab {

// A body's pose, scene units.
struct MeasurePose {
  Vector2 position;
  float angle = 0;
};

// The pose of every body of the document by index; none for a body that
// has left the world.
using MeasurePoses = std::vector<std::optional<MeasurePose>>;

// A body, or all the document's bodies, where the document puts them.
MeasurePose stored_pose(const BodyModel& body, const Scale& scale);
MeasurePoses stored_poses(const SceneModel& document, const Scale& scale);

// {"protractors", "rulers"} (lab_measures, lab_measures_at).
std::string measures_json(const SceneModel& document, const Scale& scale, const MeasurePoses& poses);

// Where an end stands: a fixed end at pose + R(angle)·point, a free one at its point.
Vector2 measure_end(const SceneModel& document, const Scale& scale, const MeasurePoses& poses, Vector2 point,
                    const std::optional<UniqueID>& body, bool& fixed);

}  // namespace lab
