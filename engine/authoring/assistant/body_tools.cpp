// The tools that make scenes and bodies: new_scene, add_bodies, update_body
// and remove_body, reading their arguments into the builders' records.
#include <cmath>

#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_lines.h"
#include "authoring/assistant/scene_text.h"
#include "authoring/assistant/plan_readers.h"
#include "authoring/assistant/tools.h"
#include "authoring/builders/add_bodies.h"
#include "authoring/builders/scene_removal.h"
#include "authoring/builders/update_body.h"
#include "authoring/builders/world_settings.h"

namespace lab::assistant {

// Starts from the arguments alone: the current lab is not used, so nothing of the open scene
// carries over. All three arguments are optional, and new_scene_from receives the plan with the
// absent ones unset.
Result<ToolAnswer> new_scene_tool(ArgumentReader& arguments, const AssistantCall&, const LabView&) {
  NewScenePlan plan;
  arguments.optional("title", plan.title);
  arguments.optional("gravity", plan.gravity);
  arguments.optional("school", plan.school);
  // Reading does not return errors. The reader remembers a failure, so one check after the last
  // read covers them all, and it must come before the plan is used.
  if (arguments.failed()) return Error{arguments.error()};
  Result<SceneModel> scene = new_scene_from(plan);
  if (!scene) return Error{scene.error()};
  std::string text = "A new, empty scene";
  if (plan.title) text += " \"" + *plan.title + "\"";
  // The cast picks the float overload of shortest. A float 9.81 widened to double would print as
  // 9.8100004196167 instead of 9.81. Taking fabs drops the direction, so a downward -9.81 also
  // reads as 9.81.
  text += " with g = " + shortest(float(std::fabs(scene->worldSettings.gravity.y))) + " m/s²";
  text += plan.school.value_or(false)
              ? ", run as school physics (bodies as material points, the surface's μ, slopes joined smoothly to floors)."
              : ".";
  return reload_answer(std::move(text), std::move(*scene));
}

// Every item is read before the scene is copied, and the first bad one ends the call, so a list
// with one faulty body adds none of them.
Result<ToolAnswer> add_bodies_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  std::vector<ArgumentReader> items;
  arguments.objects("bodies", items, true);
  if (arguments.failed()) return Error{arguments.error()};
  std::vector<BodyPlan> plans;
  for (ArgumentReader& item : items) {
    plans.push_back(read_body_plan(item));
    if (item.failed()) return Error{item.error()};
  }
  // The lab is const, so the builder edits a copy. A refusal simply drops the copy, and only a
  // successful call hands it on in the answer.
  SceneModel scene = lab.scene;
  Result<AddedBodies> added = add_bodies(scene, plans);
  if (!added) return Error{added.error()};
  std::vector<std::string> lines;
  // The builder returns indices into the edited copy, so the lines must be made before the scene
  // is moved away.
  for (std::size_t i : added->bodies) lines.push_back(body_line(scene, i));
  std::vector<std::string> text;
  add_section(text, "Added", lines);
  return reload_answer(joined(text, "\n"), std::move(scene));
}

Result<ToolAnswer> update_body_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  const BodyPlan plan = read_body_plan(arguments);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  Result<UpdatedBody> updated = update_body(scene, plan);
  if (!updated) return Error{updated.error()};
  std::vector<std::string> lines{body_line(scene, updated->body)};
  if (!updated->pairs.empty()) {
    // This refers into the scene's own storage, so it may be used only until the move at the end.
    const UniqueID& id = scene.bodies[updated->body].id;
    std::vector<std::string> pairs;
    for (std::size_t i : updated->pairs) {
      const ContactPair& p = scene.contactPairs[i];
      // The updated body can stand on either side of a pair, so the other side is the one named:
      // for a pair of floor and box, updating the box prints the floor.
      pairs.push_back(body_name(scene, p.bodyA == id ? p.bodyB : p.bodyA) + " (μk " + num(p.friction.value_or(0)) +
                      ", μs " + num(p.staticFriction.value_or(0)) + ")");
    }
    lines.push_back("Its contact pairs with " + joined(pairs, "; ") + " set as well.");
  }
  if (updated->units) lines.push_back("The scene's units now suit its masses: " + unit_scale_text(*updated->units) + ".");
  return reload_answer(joined(lines, "\n"), std::move(scene));
}

Result<ToolAnswer> remove_body_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  std::string name;
  arguments.required("name", name);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  // The sense is the reverse of a Result: here a held value means failure and an empty optional
  // means the body was removed.
  if (std::optional<Error> e = remove_body(scene, name)) return *e;
  return reload_answer("Removed " + name + " and its connections.", std::move(scene));
}

}  // namespace lab::assistant
