#pragma once
// The builders' specifications read from a tool's arguments: each walks
// its record's one list of members, so the tools read every field the
// builders take, under its snake_case or camelCase key.
#include "authoring/assistant/arguments.h"
#include "authoring/builders/body_spec.h"
#include "authoring/builders/connection_spec.h"

namespace lab::assistant {

// `name` required.
BodySpec read_body_spec(ArgumentReader& arguments);

// `type` and `body_a` required.
ConnectionSpec read_connection_spec(ArgumentReader& arguments);

}  // namespace lab::assistant
