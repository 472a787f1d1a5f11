#pragma once
// Pivot markers: the small fixed circles, touching nothing, that hold a
// connection end where it lands on no body.
#include <cstddef>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"

namespace lab {

inline constexpr float kPivotMarkerRadius = 0.08f;
// Larger fixed sensor circles are the user's own (zones, detectors): they
// take connection ends and are never removed as unused markers. The scene
// description draws the same ones as pivots.
inline constexpr float kMaxPivotMarkerRadius = 0.1f;

// A fixed circle that takes part in no collision, no larger than a marker.
bool is_pivot_marker(const BodyModel& body);

// A new marker at `at` with a fresh identity, named "Pivot" in the page's
// language.
BodyModel make_pivot_marker(Point at);

// Removes every pivot marker without charge that no connection uses.
// Returns how many went.
std::size_t remove_unused_pivot_markers(SceneModel& scene);

}  // namespace lab
