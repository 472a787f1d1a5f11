/*
 * Declares the assistant's tools under one common signature, so that they can be held as Tool
 * pointers and called alike. A tool takes its arguments from the reader and the current scene from
 * the lab, and gives back an Error or a ToolAnswer. The lab is passed as const, so a tool such as
 * set_contact_tool edits a copy of the scene and hands it over inside its answer. The helpers at
 * the end build the answers, pairing the text with the outcome that goes with that scene.
 */
#pragma once
// The tools of this folder, one function each; the dispatcher calls them
// with their decoded arguments' reader and the lab as it stands.
#include "authoring/assistant/arguments.h"
#include "authoring/assistant/assistant.h"

namespace lab::assistant {

using Tool = Result<ToolAnswer> (*)(ArgumentReader& arguments, const AssistantCall& call, const LabView& lab);

// Parameters a tool does not need are left unnamed but stay in the signature, since the function
// must still fit the Tool pointer type.
Result<ToolAnswer> describe_scene_tool(ArgumentReader&, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> read_state_tool(ArgumentReader&, const AssistantCall& call, const LabView& lab);
// Answers with text alone, since its run leaves the lab's scene as it was.
Result<ToolAnswer> simulate_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> read_meters_tool(ArgumentReader&, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> run_checks_tool(ArgumentReader&, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> read_circuit_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> trace_optics_tool(ArgumentReader&, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> read_gas_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);

// The scene-building tools.
Result<ToolAnswer> new_scene_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> add_bodies_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> update_body_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> remove_body_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> connect_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> add_mechanism_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> set_contact_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
// Chooses between a reload and a keep answer: keep applies when a run is under way and only its
// end changes.
Result<ToolAnswer> set_world_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> add_force_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> remove_force_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> add_field_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> set_body_physics_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> cut_bodies_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> combine_bodies_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> mirror_bodies_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> remove_object_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);
Result<ToolAnswer> set_view_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab);

// A Text answer, and answers that store the changed scene.
inline ToolAnswer text_answer(std::string text) { return ToolAnswer{std::move(text), Outcome::text, {}}; }
// For changes such as a pair's friction. The scene is taken by value, so callers move their edited
// copy in.
inline ToolAnswer reload_answer(std::string text, SceneModel scene) {
  return ToolAnswer{std::move(text), Outcome::reload, std::move(scene)};
}
// For changes a run can take in its stride, such as view settings or a new end time.
inline ToolAnswer keep_answer(std::string text, SceneModel scene) {
  return ToolAnswer{std::move(text), Outcome::keep, std::move(scene)};
}

}  // namespace lab::assistant
