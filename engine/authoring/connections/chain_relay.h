#pragma once
// Chains that hang on a body: rows of links joined by pins, named as the
// chain builder names them ("<prefix>A–1", "<prefix>1–2", …,
// "<prefix><n>–B"). When the body moves, the chain is laid again from its
// carried end to its far end.
#include <cstddef>
#include <vector>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"
#include "core/support/limits.h"

namespace lab {

struct HeldChain {
  std::vector<std::size_t> pins;   // joint indices from the pin on the body to the pin at the far end
  std::vector<std::size_t> links;  // body indices from the body's end; one fewer than the pins
};

// The chains whose end pin ("…A–1" or "…–B") joins body `index` to a link.
std::vector<HeldChain> chains_held_by(const SceneModel& scene, std::size_t index);

struct LaidChain {
  std::vector<double> lengths;  // of the links, stretched when the ends are further apart than the chain is long
  std::vector<Point> pins;      // one more than the links, from the carried end
};

// Links of these lengths laid from `carried` towards `far`: along the sagging
// parabola whose length is the chain's (the lowest of the two sides of the
// chord, drawn as 64 straight pieces), or along the chord when the chain is
// taut. Pins lie at the running sums of the lengths.
LaidChain lay_chain(Point carried, Point far, std::vector<double> lengths);

}  // namespace lab
