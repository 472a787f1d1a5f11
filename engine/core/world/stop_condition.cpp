#include "core/world/stop_condition.h"

#include "core/formula/scene_names.h"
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

bool stop_condition_fired(Box2DAdapter& a) {
  if (!a.stopFormula) return false;
  const bool holds = formula_holds(evaluate_formula(*a.stopFormula, LiveFormulaWorld(a)));
  const bool fired = holds && !a.stopWasTrue;
  a.stopWasTrue = holds;
  return fired;
}

}  // namespace lab
