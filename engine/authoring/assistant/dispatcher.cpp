// The forty tools in dispatch order. Those whose builders this engine does
// not have yet (instruments, teaching, domains, sweeps) are refused by
// name, and left out of the tools offered to assistants.
#include <array>

#include "authoring/assistant/tools.h"

namespace lab::assistant {
namespace {

// The name is compared exactly, case included. It views a string literal, so it stays valid for
// the whole run and can be handed out by available_tools.
struct Entry {
  std::string_view name;
  Tool run;  // null: not available in this engine
};

// The size must follow the list. One entry too many does not compile, while one too few leaves a
// last entry with an empty name and a null tool, which a call with an empty tool name would match.
constexpr std::array<Entry, 40> kTools = {{
    {"describe_scene", describe_scene_tool},
    {"new_scene", new_scene_tool},
    {"add_bodies", add_bodies_tool},
    {"update_body", update_body_tool},
    {"remove_body", remove_body_tool},
    {"connect", connect_tool},
    {"set_contact", set_contact_tool},
    {"set_world", set_world_tool},
    {"read_state", read_state_tool},
    {"simulate", simulate_tool},
    {"add_force", add_force_tool},
    {"remove_force", remove_force_tool},
    {"set_exercise", nullptr},
    {"set_lesson", nullptr},
    {"add_field", add_field_tool},
    {"set_body_physics", set_body_physics_tool},
    {"cut_bodies", cut_bodies_tool},
    {"combine_bodies", combine_bodies_tool},
    {"mirror_bodies", mirror_bodies_tool},
    {"add_mechanism", add_mechanism_tool},
    {"remove_object", remove_object_tool},
    {"set_view", set_view_tool},
    {"add_meter", nullptr},
    {"read_meters", read_meters_tool},
    {"set_checks", nullptr},
    {"run_checks", run_checks_tool},
    {"add_control", nullptr},
    {"set_variable", nullptr},
    {"add_point", nullptr},
    {"add_ruler", nullptr},
    {"add_protractor", nullptr},
    {"add_circuit_part", nullptr},
    {"read_circuit", read_circuit_tool},
    {"add_optics", nullptr},
    {"trace_optics", trace_optics_tool},
    {"add_wave", nullptr},
    {"add_gas", nullptr},
    {"add_liquid", nullptr},
    {"read_gas", read_gas_tool},
    {"sweep", nullptr},
}};

}  // namespace

// Checks only the shape of the call: 'tool' must be a string, the other two keys may be absent,
// and further keys are ignored. Whether the tool exists is decided in run_tool.
Result<AssistantCall> decode_call(std::string_view text) {
  auto json = parse_json(text);
  if (!json) return Error{json.error()};
  if (!json->is_object()) return Error{"The call must be a JSON object with a string 'tool'."};
  auto tool = json->find("tool");
  if (tool == json->end() || !tool->is_string()) return Error{"The call must be a JSON object with a string 'tool'."};
  AssistantCall call;
  // get_ptr gives null when the type differs, so this dereference relies on the is_string check
  // above.
  call.tool = *tool->get_ptr<const std::string*>();
  auto arguments = json->find("arguments");
  // Copied whatever its JSON type; nothing is checked at this point.
  if (arguments != json->end()) call.arguments = *arguments;
  auto running = json->find("running");
  if (running != json->end()) {
    // An absent key keeps the record's default, but a present one must be a boolean, so an
    // explicit null is refused.
    if (!running->is_boolean()) return Error{"Wrong type for 'running'."};
    call.running = *running->get_ptr<const bool*>();
  }
  return call;
}

Result<ToolAnswer> run_tool(const AssistantCall& call, const LabView& lab) {
  for (const Entry& entry : kTools) {
    if (entry.name != call.tool) continue;
    // Tested only after the name matched, so a tool that is listed without a function gets this
    // explanation and not the "Unknown tool" answer.
    if (!entry.run) {
      return Error{call.tool + " is not available in this version of Tessary: it cannot change instruments, "
                               "teaching material or domain objects for an assistant yet. describe_scene lists "
                               "what the scene has."};
    }
    // A call without arguments passes a null pointer. Otherwise the pointer leads into the call
    // itself, which outlives the reader.
    ArgumentReader arguments(call.arguments ? &*call.arguments : nullptr);
    return entry.run(arguments, call, lab);
  }
  return Error{"Unknown tool " + call.tool + "."};
}

// Uses the same null test as run_tool, so what is offered and what can run cannot drift apart. The
// order is that of the table.
std::vector<std::string_view> available_tools() {
  std::vector<std::string_view> names;
  for (const Entry& entry : kTools) {
    if (entry.run) names.push_back(entry.name);
  }
  return names;
}

}  // namespace lab::assistant
