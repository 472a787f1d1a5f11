#pragma once
// Cutting bodies along a segment, as a knife drawn across them.
#include <vector>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

// Every body (but pivot markers) that the segment crosses right through,
// both its ends outside the body, is replaced by its pieces on either side:
// each connected piece a body of its own, with the body's material, style,
// type and motion, named "<name> 1", "<name> 2", … (made unique), where the
// body was in the list. The cut body's connections, forces and points go
// with it. Returns the pieces' indices. Refusal: "The segment passes right
// through no body (it must cross an outline twice)."
Result<std::vector<std::size_t>> cut_bodies(SceneModel& scene, Point from, Point to);

}  // namespace lab
