#pragma once
// The fixtures of one body, from its shape, its extra parts and its strip.
#include <box2d/box2d.h>

#include "core/scene/model.h"
#include "core/world/world_error.h"

namespace lab {

// The area Box2D finds for a polygon when it computes its mass, with the
// same float operations. Box2D asserts that it is more than b2_epsilon: a
// hair-thin box, or a piece whose vertices collapse in floats far from the
// body origin, has less.
float box2d_polygon_area(const b2PolygonShape& p);

// Whether Box2D can compute the shape's mass (circles, segments and chains
// always; polygons above its least area).
bool box2d_can_weigh(const b2Shape& shape);

// `restitutionThreshold` is in scene units of velocity.
BuildStep add_fixtures(b2Body* body, const BodyModel& model, float restitutionThreshold);

}  // namespace lab
