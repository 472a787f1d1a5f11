#pragma once
// lab_assistant: one tool call against the current scene, and the commit of
// what the tool changed.
#include <string_view>

#include "authoring/assistant/assistant.h"
#include "lab/lab.h"

namespace lab {

// 0 with the answer JSON {"kept", "scene", "text"} in the result buffer, or
// 1 with a plain-text message: the call, its arguments or the tool refused,
// or the changed scene could not be installed (the previous one stays).
int run_assistant_call(Lab& lab, std::string_view text);

// Stores what a tool answered: a Reload installs its scene afresh (refused
// whole when the world cannot be built), a Keep replaces the scene model
// and the run goes on. Status and result buffer as run_assistant_call.
int commit_tool_answer(Lab& lab, assistant::ToolAnswer answer);

}  // namespace lab
