// The tools that set up the world around the bodies: set_contact,
// set_world and set_view.
#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_lines.h"
#include "authoring/assistant/scene_text.h"
#include "authoring/assistant/tools.h"
#include "authoring/builders/builder_words.h"
#include "authoring/builders/contact_pairs.h"
#include "authoring/builders/view_settings.h"
#include "authoring/builders/world_settings.h"

namespace lab::assistant {
namespace {

const char* on_off(bool on) { return on ? "on" : "off"; }

// A key that is not given leaves its member empty, which keeps "not mentioned" apart from an
// explicit false or 0. Errors collect in the reader, so the caller must test it before using the
// plan.
WorldPlan read_world_plan(ArgumentReader& r) {
  WorldPlan w;
  r.optional("gravity", w.gravity);
  r.optional("gravityX", w.gravityX);
  r.optional("gravityY", w.gravityY);
  r.optional("universalGravitation", w.universalGravitation);
  r.optional("stopWhen", w.stopWhen);
  r.optional("conserveEnergy", w.conserveEnergy);
  r.optional("accurate", w.accurate);
  r.optional("linearDamping", w.linearDamping);
  r.optional("angularDamping", w.angularDamping);
  r.optional("maxDuration", w.maxDuration);
  r.optional("schoolPhysics", w.schoolPhysics);
  return w;
}

ViewPlan read_view_plan(ArgumentReader& r) {
  ViewPlan v;
  // Switches come from the kViewSwitches table, and view_changes walks the same table, so an entry
  // there is both read and reported.
  for (const ViewSwitchName& s : kViewSwitches) r.optional(s.field, v.switches[std::size_t(s.which)]);
  r.optional("strobeInterval", v.strobeInterval);
  r.optional("gridStep", v.gridStep);
  r.optional("gridStepY", v.gridStepY);
  r.optional("gridSnap", v.gridSnap);
  r.optional("viewFrom", v.viewFrom);
  r.optional("body", v.body);
  r.optional("bodyVectors", v.bodyVectors);
  return v;
}

// Words for what the plan asked for, with the grid steps taken from the scene. The scene must
// therefore be the one set_view has already changed, or the old steps would be reported.
std::vector<std::string> view_changes(const ViewPlan& v, const SceneModel& scene) {
  std::vector<std::string> changes;
  for (const ViewSwitchName& s : kViewSwitches) {
    if (const std::optional<bool>& on = v.switches[std::size_t(s.which)]) changes.push_back(std::string(s.words) + " " + on_off(*on));
  }
  if (v.strobeInterval) changes.push_back("strobe every " + num(*v.strobeInterval) + " s");
  const std::optional<Vector2>& steps = scene.viewSettings.gridSteps;
  if (v.gridStep) {
    // A grid step was asked for, yet the scene may hold none afterwards; that state is reported as
    // the automatic grid.
    changes.push_back(steps ? "grid step " + num(steps->x) + " × " + num(steps->y) + " m" : "automatic grid step");
  } else if (v.gridStepY && steps) {
    changes.push_back("grid step y " + num(steps->y) + " m");
  }
  if (v.gridSnap) changes.push_back("snapping " + normalized_word(*v.gridSnap));
  // An empty name is the way to ask for the ground frame.
  if (v.viewFrom) changes.push_back(v.viewFrom->empty() ? "ground frame" : "seen from " + *v.viewFrom);
  if (v.bodyVectors && v.body) {
    std::vector<std::string> words;
    for (const std::string& word : *v.bodyVectors) words.push_back(kBodyVectors[*body_vector_word(word)].words);
    // An empty list is a request too: it is reported as "no vectors", unlike an absent list, which
    // is not mentioned.
    changes.push_back(*v.body + ": " + (words.empty() ? std::string("no vectors") : joined(words, ", ")));
  }
  return changes;
}

}  // namespace

// Edits a copy, so an error from set_contact leaves the lab's scene as it was.
Result<ToolAnswer> set_contact_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  ContactPlan plan;
  arguments.required("bodyA", plan.bodyA);
  arguments.required("bodyB", plan.bodyB);
  arguments.optional("friction", plan.friction);
  arguments.optional("staticFriction", plan.staticFriction);
  arguments.optional("restitution", plan.restitution);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  Result<std::size_t> pair = set_contact(scene, plan);
  if (!pair) return Error{pair.error()};
  // The text is read back from the stored pair, not from the plan, so it tells what the pair holds
  // after the edit.
  const ContactPair& p = scene.contactPairs[*pair];
  std::vector<std::string> values;
  if (p.friction) values.push_back("μk = " + num(*p.friction));
  if (p.staticFriction) values.push_back("μs = " + num(*p.staticFriction));
  if (p.restitution) values.push_back("e = " + num(*p.restitution));
  std::string text = plan.bodyA + " and " + plan.bodyB + ": " +
                     (values.empty() ? std::string("nothing set (the engine mixes their own values)") : joined(values, ", "));
  // p refers into scene, so the text has to be finished before the scene is moved away.
  return reload_answer(std::move(text), std::move(scene));
}

Result<ToolAnswer> set_world_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  const WorldPlan plan = read_world_plan(arguments);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  if (std::optional<Error> e = set_world(scene, plan)) return *e;
  const WorldSettings& w = scene.worldSettings;
  // Both conditions are needed to keep the run: a change of its end alone, and a clock past zero.
  // At t = 3 s, a new limit of 10 s answers "The run goes on from t = 3 s; it ends at 10 s.";
  // anything else falls through to the full summary and a reload.
  if (changes_only_the_end(plan) && lab.time() > 0) {
    std::string text = "The run goes on from t = " + num(lab.time()) + " s";
    if (w.stopCondition) text += "; it stops when " + *w.stopCondition;
    if (w.maxDuration) text += "; it ends at " + num(*w.maxDuration) + " s";
    return keep_answer(text + ".", std::move(scene));
  }
  // shortest keeps ".0" on whole numbers, so ordinary gravity reads "(0.0, -9.81)".
  std::string text = "Gravity (" + shortest(w.gravity.x) + ", " + shortest(w.gravity.y) + ") m/s²; universal gravitation " +
                     on_off(w.universalGravitation);
  if (w.stopCondition) text += "; the run stops when " + *w.stopCondition;
  text += std::string("; conserve energy ") + on_off(w.conserveEnergy) + "; accurate mode " + on_off(w.accurateIntegration) +
          "; school physics " + on_off(w.schoolPhysics.value_or(false)) + ".";
  std::vector<std::string> lines{text};
  // The model paragraph is made from the changed scene, so it must be built before the scene is
  // moved into the answer.
  for (std::string& line : physics_model_lines(scene)) lines.push_back(std::move(line));
  return reload_answer(joined(lines, "\n"), std::move(scene));
}

// Applies the plan to a copy of the scene, then describes it. The answer is a keep even when
// nothing was asked for, so a run is not reloaded for a change of view.
Result<ToolAnswer> set_view_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  const ViewPlan plan = read_view_plan(arguments);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  if (std::optional<Error> e = set_view(scene, plan)) return *e;
  const std::vector<std::string> changes = view_changes(plan, scene);
  return keep_answer(changes.empty() ? "Nothing to change in the view." : joined(changes, "; "), std::move(scene));
}

}  // namespace lab::assistant
