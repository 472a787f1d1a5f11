#pragma once
// Creating the Box2D bodies of a scene, in scene order.
#include "core/world/adapter.h"
#include "core/world/world_error.h"

namespace lab {

// Stops at the first body that cannot be built; the bodies before it stay.
BuildStep create_bodies(Box2DAdapter& adapter);

// Box2D forms the weight m·g·scale in floats every step; past the float
// range it becomes infinite and the body's velocity NaN.
bool weight_fits(const b2Body* body, b2Vec2 gravity);

// The moment of inertia about the centre of mass that the solver uses: 0 for
// a body that does not turn (Box2D adds m·|c|² to it, which may not even fit
// a float for such a body).
double inertia_about_center(const b2Body* body);

}  // namespace lab
