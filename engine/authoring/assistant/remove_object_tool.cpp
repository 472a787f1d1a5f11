// remove_object: a connection, instrument, domain object or variable by name.
#include "authoring/assistant/tools.h"
#include "authoring/builders/remove_object.h"

namespace lab::assistant {

Result<ToolAnswer> remove_object_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  std::string name;
  arguments.required("name", name);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  Result<std::string> kind = remove_object(scene, name);
  if (!kind) return Error{kind.error()};
  return reload_answer("Removed the " + *kind + " " + name + ".", std::move(scene));
}

}  // namespace lab::assistant
