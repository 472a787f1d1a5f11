#pragma once
// A chain: a row of links joined by pins between two bodies, hanging in two
// straight halves when it is longer than the distance between its ends.
#include <optional>

#include "authoring/builders/connect.h"

namespace lab {

// Joins body `a` to body `b` (none: a new pivot marker at `pointB`) by a
// chain of `plan.length` (default 1.15 × the distance between the ends)
// with links of `plan.link` (default the smaller of a sixth of the length
// and 0.15 m). Links are named "Chain<m>_<k>", with m the smallest number
// whose names are all free, and pinned "…A–1", "…k–k+1", "…n–B".
// Refusals: "A chain needs two different bodies.", "Give body_b, or point_b
// for a fixed point.", "The two ends of a chain must be apart.", "A chain
// cannot be shorter than the distance between its ends.", "At most 200
// links: make them longer.", "break_when cannot be read: <message>".
Result<Connected> connect_chain(SceneModel& scene, std::size_t a, std::optional<std::size_t> b,
                                const ConnectionPlan& plan);

}  // namespace lab
