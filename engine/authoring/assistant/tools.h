#pragma once
// The tools of this folder, one function each; the dispatcher calls them
// with their decoded arguments' reader and the lab as it stands.
#include "authoring/assistant/arguments.h"
#include "authoring/assistant/assistant.h"

namespace lab::assistant {

using Tool = Result<ToolAnswer> (*)(ArgumentReader& arguments, const AssistantCall& call, const LabView& lab);

Result<ToolAnswer> describe_scene_tool(ArgumentReader&, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> read_state_tool(ArgumentReader&, const AssistantCall& call, const LabView& lab);
Result<ToolAnswer> simulate_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> read_meters_tool(ArgumentReader&, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> run_checks_tool(ArgumentReader&, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> read_circuit_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> trace_optics_tool(ArgumentReader&, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> read_gas_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);

// A Text answer.
inline ToolAnswer text_answer(std::string text) { return ToolAnswer{std::move(text), Outcome::text, {}}; }

}  // namespace lab::assistant
