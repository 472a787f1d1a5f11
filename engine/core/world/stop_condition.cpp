#include "core/world/stop_condition.h"

#include "core/formula/scene_names.h"
#include "core/readouts/time_lookup.h"
#include "core/world/live_formula_world.h"

namespace lab {

void compile_stop_condition(Box2DAdapter& a) {
  const std::optional<std::string>& text = a.currentScene.worldSettings.stopCondition;
  if (!text) return;
  // A stop condition that does not read is no stop condition.
  FormulaResult compiled = compile_formula(*text);
  if (!compiled.ok()) return;
  const SceneFormulaNames names(a.currentScene);
  bind_formula(compiled.formula(), names.scope());
  a.stopFormula = std::move(compiled.formula());
}

namespace {

// Reached with the tolerance of recorded times; a duration that is not
// positive is no limit.
bool duration_reached_now(Box2DAdapter& a) {
  const std::optional<double>& limit = a.currentScene.worldSettings.maxDuration;
  if (a.durationReached || !limit || !(*limit > 0) || a.physicsTime + kTimeTolerance < *limit) return false;
  a.durationReached = true;
  return true;
}

}  // namespace

bool stop_condition_fired(Box2DAdapter& a) {
  bool fired = duration_reached_now(a);
  if (!a.stopFormula) return fired;
  const bool holds = formula_holds(evaluate_formula(*a.stopFormula, LiveFormulaWorld(a)));
  fired = fired || (holds && !a.stopWasTrue);
  a.stopWasTrue = holds;
  return fired;
}

}  // namespace lab
