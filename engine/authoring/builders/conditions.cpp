/*
 * Compiles a condition against the names of the scene and keeps just the error, if there is one;
 * the compiled formula itself is dropped.
 */
#include "authoring/builders/conditions.h"

#include "authoring/builders/plan_checks.h"
#include "core/formula/formula.h"
#include "core/formula/scene_names.h"

namespace lab {

std::optional<Error> check_condition(const SceneModel& scene, std::string_view text, const char* field,
                                     std::optional<std::size_t> ownBody, std::optional<std::size_t> joint) {
  const SceneFormulaNames names(scene);
  // The own body and the joint decide which names the text may use, so the same text can pass in
  // one place and fail in another.
  const FormulaResult compiled = compile_formula_checked(text, names.scope(ownBody, joint));
  if (compiled.ok()) return std::nullopt;
  return Error{snake_name(field) + " cannot be read: " + describe_formula_error(compiled.error())};
}

// An absent condition passes. When both are unreadable, the remove condition is the one reported.
std::optional<Error> check_body_conditions(const SceneModel& scene, std::size_t body) {
  const BodyModel& b = scene.bodies[body];
  if (b.removeCondition) {
    if (std::optional<Error> e = check_condition(scene, *b.removeCondition, "removeWhen", body)) return e;
  }
  if (b.freezeCondition) {
    if (std::optional<Error> e = check_condition(scene, *b.freezeCondition, "freezeWhen", body)) return e;
  }
  return std::nullopt;
}

}  // namespace lab
