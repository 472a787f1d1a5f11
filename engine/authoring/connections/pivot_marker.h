#pragma once
// Pivot markers: the small fixed circles, touching nothing, that hold a
// connection end where it lands on no body.
#include <cstddef>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"

namespace lab {

inline constexpr float kPivotMarkerRadius = 0.08f;

// A fixed circle that takes part in no collision.
bool is_pivot_marker(const BodyModel& body);

// A new marker at `at` with a fresh identity, named "Pivot" in the page's
// language.
BodyModel make_pivot_marker(Point at);

// Removes every pivot marker without charge that no connection uses.
// Returns how many went.
std::size_t remove_unused_pivot_markers(SceneModel& scene);

}  // namespace lab
