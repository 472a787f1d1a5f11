#pragma once
// Splitting an outline into the convex pieces Box2D accepts: each piece
// counter-clockwise, with 3 to 8 vertices and an area Box2D can use.
#include <vector>

#include "core/scene/model.h"

namespace lab {

using Outline = std::vector<Vector2>;

// Pieces of a simple polygon in either winding. Points closer than half the
// linear slop are merged and straight runs dropped. Empty when nothing of
// usable size is left.
std::vector<Outline> convex_pieces(const Outline& polygon);

// Whether Box2D can make a polygon shape of these points without falling
// back on its degenerate default.
bool usable_convex_piece(const Outline& piece);

double signed_area(const Outline& polygon);

}  // namespace lab
