#pragma once
// The builders' specifications read from a tool's arguments: each walks
// its record's one list of members, so the tools read every field the
// builders take, under its snake_case or camelCase key.
#include "authoring/assistant/arguments.h"
#include "authoring/builders/body_plan.h"
#include "authoring/builders/connection_plan.h"

namespace lab::assistant {

// `name` required.
BodyPlan read_body_plan(ArgumentReader& arguments);

// `type` and `body_a` required.
ConnectionPlan read_connection_plan(ArgumentReader& arguments);

}  // namespace lab::assistant
