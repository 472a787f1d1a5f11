#pragma once
// "constrainToAxis": two joined bodies slide along the line between the
// joint's anchors without turning.
#include "core/world/adapter.h"
#include "core/world/world_error.h"

namespace lab {

// Adds a prismatic guide through the anchors' midpoint along the line between
// them and locks both bodies against turning; nothing when the anchors are
// (almost) the same point.
BuildStep constrain_to_axis(Box2DAdapter& adapter, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB);

}  // namespace lab
