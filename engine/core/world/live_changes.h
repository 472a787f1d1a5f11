#pragma once
// Changes a running world takes in place, keeping every position and
// velocity: what a control turns while the scene runs. Each takes the
// changed document value (SI), converts it into scene units, updates the
// Box2D objects and the engine's own elements, and keeps the adapter's
// scene in step. False, with nothing changed, when the world cannot take
// the change in place (a mass or weight past the solver's range, a spring
// too stiff for the engine's own stepping).
#include "core/world/adapter.h"

namespace lab {

bool live_gravity(Box2DAdapter& adapter, Vector2 gravity);

// The density, friction, restitution, static friction and charge of `changed`.
bool live_body_material(Box2DAdapter& adapter, std::size_t body, const BodyModel& changed);

// The stiffness, damping, rest length and motor of `changed`.
bool live_joint(Box2DAdapter& adapter, std::size_t joint, const JointModel& changed);

void live_variable(Box2DAdapter& adapter, std::size_t variable, double value);

}  // namespace lab
