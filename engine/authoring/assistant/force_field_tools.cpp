// The tools of applied forces and field regions: add_force, remove_force
// and add_field.
#include "authoring/assistant/scene_lines.h"
#include "authoring/assistant/tools.h"
#include "authoring/builders/fields.h"
#include "authoring/builders/forces.h"

namespace lab::assistant {

// Only the body is demanded here. The size may come as magnitude and angle or as fx and fy, and
// this function does not judge which combination was given; the plan goes to add_force as it was
// read.
Result<ToolAnswer> add_force_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  ForcePlan plan;
  arguments.required("body", plan.body);
  arguments.optional("name", plan.name);
  arguments.formula("magnitude", plan.magnitude);
  arguments.formula("fx", plan.fx);
  arguments.formula("fy", plan.fy);
  arguments.formula("torque", plan.torque);
  arguments.optional("angle", plan.angle);
  arguments.point("at", "at", plan.at);
  arguments.optional("from", plan.from);
  arguments.optional("until", plan.until);
  arguments.optional("turnsWithBody", plan.turnsWithBody);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  Result<std::size_t> force = add_force(scene, plan);
  if (!force) return Error{force.error()};
  // Described from the stored force and not from the plan, so the answer shows what the builder
  // made of the request. It must be written before the scene is moved.
  std::string text = force_line(scene, *force);
  return reload_answer(std::move(text), std::move(scene));
}

// The name is both the key for the search and the word in the answer, so the reply repeats it as
// the caller wrote it.
Result<ToolAnswer> remove_force_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  std::string name;
  arguments.required("name", name);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  if (std::optional<Error> e = remove_force(scene, name)) return *e;
  return reload_answer("Removed the force " + name + ".", std::move(scene));
}

// One flat plan serves all kinds of field, and only the kind is demanded. Values meant for another
// kind, such as a voltage given with a liquid, are still read and passed on without complaint from
// this function.
Result<ToolAnswer> add_field_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  FieldPlan plan;
  arguments.required("kind", plan.kind);
  arguments.optional("name", plan.name);
  arguments.point("center", "center", plan.center);
  arguments.optional("x", plan.x);
  arguments.optional("y", plan.y);
  arguments.optional("width", plan.width);
  arguments.optional("height", plan.height);
  arguments.optional("angle", plan.angle);
  arguments.optional("voltage", plan.voltage);
  arguments.optional("b", plan.b);
  arguments.optional("turns", plan.turns);
  arguments.optional("current", plan.current);
  arguments.optional("length", plan.length);
  arguments.optional("liquid", plan.liquid);
  arguments.optional("density", plan.density);
  arguments.optional("dragCoefficient", plan.dragCoefficient);
  arguments.optional("viscosity", plan.viscosity);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  Result<std::size_t> field = add_field(scene, plan);
  if (!field) return Error{field.error()};
  // The index points into the edited copy's field regions, so it has no meaning for lab.scene,
  // which lacks the new region.
  std::string text = field_line(scene.fieldRegions[*field]);
  return reload_answer(std::move(text), std::move(scene));
}

}  // namespace lab::assistant
