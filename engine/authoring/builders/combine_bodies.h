#pragma once
// Combining bodies by union, difference or intersection of their outlines.
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

// The first named body takes the combined outline (keeping its identity,
// name, material, style and motion; a result in several pieces is one body
// of welded parts); the other named bodies are removed with their
// connections. Difference takes the others away from the first;
// intersection keeps what all share. Returns the combined body's index.
// Refusals: "operation is union, difference or intersection."; "Give at
// least two bodies."; unknownBody; "The bodies do not overlap."; "Nothing
// would be left."; "The result has too many pieces to be one body."
Result<std::size_t> combine_bodies(SceneModel& scene, std::string_view operation,
                                   const std::vector<std::string>& names);

}  // namespace lab
