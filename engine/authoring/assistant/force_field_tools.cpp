// The tools of applied forces and field regions: add_force, remove_force
// and add_field.
#include "authoring/assistant/scene_lines.h"
#include "authoring/assistant/tools.h"
#include "authoring/builders/fields.h"
#include "authoring/builders/forces.h"

namespace lab::assistant {

Result<ToolAnswer> add_force_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  ForceSpec spec;
  arguments.required("body", spec.body);
  arguments.optional("name", spec.name);
  arguments.formula("magnitude", spec.magnitude);
  arguments.formula("fx", spec.fx);
  arguments.formula("fy", spec.fy);
  arguments.formula("torque", spec.torque);
  arguments.optional("angle", spec.angle);
  arguments.point("at", "at", spec.at);
  arguments.optional("from", spec.from);
  arguments.optional("until", spec.until);
  arguments.optional("turnsWithBody", spec.turnsWithBody);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  Result<std::size_t> force = add_force(scene, spec);
  if (!force) return Error{force.error()};
  std::string text = force_line(scene, *force);
  return reload_answer(std::move(text), std::move(scene));
}

Result<ToolAnswer> remove_force_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  std::string name;
  arguments.required("name", name);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  if (std::optional<Error> e = remove_force(scene, name)) return *e;
  return reload_answer("Removed the force " + name + ".", std::move(scene));
}

Result<ToolAnswer> add_field_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  FieldSpec spec;
  arguments.required("kind", spec.kind);
  arguments.optional("name", spec.name);
  arguments.point("center", "center", spec.center);
  arguments.optional("x", spec.x);
  arguments.optional("y", spec.y);
  arguments.optional("width", spec.width);
  arguments.optional("height", spec.height);
  arguments.optional("angle", spec.angle);
  arguments.optional("voltage", spec.voltage);
  arguments.optional("b", spec.b);
  arguments.optional("turns", spec.turns);
  arguments.optional("current", spec.current);
  arguments.optional("length", spec.length);
  arguments.optional("liquid", spec.liquid);
  arguments.optional("density", spec.density);
  arguments.optional("dragCoefficient", spec.dragCoefficient);
  arguments.optional("viscosity", spec.viscosity);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  Result<std::size_t> field = add_field(scene, spec);
  if (!field) return Error{field.error()};
  std::string text = field_line(scene.fieldRegions[*field]);
  return reload_answer(std::move(text), std::move(scene));
}

}  // namespace lab::assistant
