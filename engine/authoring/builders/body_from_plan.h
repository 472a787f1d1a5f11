#pragma once
// A body model made from a specification, or an existing body with the
// specification's given fields changed. Placement on another body and the
// conditions, which need the body in its scene, are the callers' steps.
#include "authoring/builders/body_plan.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

// A new body with a fresh identity. Defaults: a moving circle (slopes,
// grounds, tracks and spirals fixed) at the origin, density 1 (or the given
// mass spread over its area), the document's friction and restitution, a
// colour of the builder's palette. Refuses an unknown shape, a bad size,
// colour or look word, both mass and density, numbers past the caps.
Result<BodyModel> new_body(const BodyPlan& plan, const SceneModel& scene);

// `present` with only the given fields changed; its identity and name are
// kept (the caller renames). Sizes change from the body's own; with
// `keepMass` a body whose outline changes keeps its mass, otherwise its
// density. Negative friction and restitution are taken as 0.
Result<BodyModel> updated_body(const BodyPlan& plan, const BodyModel& present);

// Mass of a body: its density times the area of its outline.
double body_mass(const BodyModel& body);

}  // namespace lab
