#pragma once
// Placing a body on top of another ("on"): on the longest of the supporting
// body's upward edges (those the surface snap uses), at a spot `along`
// metres from the edge's lower end (its left end when it lies level; half
// the edge by default) or where the edge reaches x = `atX`, and lowered
// onto the edge as the surface snap lowers a body.
#include <cstddef>
#include <optional>
#include <string>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct Placement {
  std::optional<double> along;  // metres from the edge's start, held to the edge
  std::optional<double> atX;    // metres
};

// Puts body `index` on body `support`, turning a box by the edge's slope
// first. Refusals: "'<support>' has no top surface to rest on (a circle has
// none).", "at_x <x> m is off '<support>': its top runs from x = <x1> to
// <x2> m.", "'<body>' does not fit on '<support>' there."
std::optional<Error> place_on(SceneModel& scene, std::size_t index, std::size_t support, const Placement& where);

}  // namespace lab
