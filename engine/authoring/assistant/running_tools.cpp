// The tools that run something off screen besides simulate: the scene's
// checks and the gas model.
#include <algorithm>

#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_text.h"
#include "authoring/assistant/tools.h"
#include "domains/gas/measures.h"
#include "domains/gas/units.h"

namespace lab::assistant {

Result<ToolAnswer> run_checks_tool(ArgumentReader&, const AssistantCall&, const LabView& lab) {
  const SceneModel& scene = lab.scene;
  if (scene.checks.empty()) return text_answer("The scene has no checks; set_checks writes them.");
  // The rows answer to scene.checks by position: row k is the reading of check k. If the run as a
  // whole fails, its error is returned in place of a list.
  auto rows = lab.services.run_checks(scene);
  if (!rows) return Error{rows.error()};
  std::vector<std::string> lines;
  std::size_t passed = 0;
  // The loop stops at the shorter list, but the total at the end counts every check in the scene.
  // With 3 checks and 2 passing rows the answer ends with "2 of 3 checks pass."
  for (std::size_t k = 0; k < scene.checks.size() && k < rows->size(); ++k) {
    const SceneCheck& check = scene.checks[k];
    const CheckReading& row = (*rows)[k];
    passed += row.passed;
    std::string line = std::to_string(k + 1) + ". " + (row.passed ? "PASS" : "FAIL") + " ";
    if (check.label && !check.label->empty()) line += *check.label + " ";
    // A timed check prints the time it asked for; one without a time prints the time its row
    // reports.
    line += check.time ? "at t = " + shortest(*check.time) + " s" : "at the end (t = " + shortest(row.time) + " s)";
    line += " " + check.formula + ": " + (row.measured ? shortest(*row.measured) : std::string("no number"));
    line += ", expected " + shortest(check.expected) + " ± " + shortest(check.tolerance);
    if (check.time && row.after) line += " (after the run ended at its stop condition: its last frame)";
    lines.push_back(line);
  }
  lines.push_back(std::to_string(passed) + " of " + std::to_string(scene.checks.size()) + " checks pass.");
  return text_answer(joined(lines, "\n"));
}

Result<ToolAnswer> read_gas_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  std::optional<std::string> name;
  std::optional<double> seconds;
  arguments.optional("name", name);
  arguments.optional("seconds", seconds);
  if (arguments.failed()) return Error{arguments.error()};
  const SceneModel& scene = lab.scene;
  if (scene.gases.empty()) return text_answer("The scene has no gas.");
  const GasContainer* container = &scene.gases.front();
  for (const GasContainer& c : scene.gases) {
    if (name && c.name == *name) {
      container = &c;
      break;
    }
  }
  // Two seconds when none are given, and at most 60, which limits how long the gas is run: 90
  // becomes 60.
  double s = std::clamp(seconds.value_or(2), 0.0, 60.0);
  // A non-empty key means the container has a problem, so it is turned down before any running.
  if (!gas_container_problem(*container).key.empty()) return Error{"The gas could not be run."};
  // The state starts empty and advance_gas is to fill it. If it is still empty afterwards, the
  // error below is returned before anything reads it.
  std::optional<gas::GasState> state;
  gas::CollisionGrid grid;
  gas::advance_gas(state, *container, s, grid);
  if (!state) return Error{"The gas could not be run."};

  double volume = gas::volume(*state);
  double n = static_cast<double>(state->x.size());
  double t = state->measuredTemperature;
  // The ideal pressure uses the measured temperature, not the starting one, so it can be compared
  // with the measured pressure of the same moment. A volume of 0 gives 0 instead of a division by
  // zero.
  double ideal = volume > 0 ? n * gas::kGasConstant * t / volume * gas::kKilopascalsPerPressure : 0;
  double heat = state->heatIn * gas::kZeptojoulesPerEnergy;
  double work = state->workOn * gas::kZeptojoulesPerEnergy;
  // ΔU is the kinetic energy gained since the start. It has the same unit factor as Q and W, so
  // the three can be set against ΔU = Q + W.
  double change = (gas::kinetic_energy(*state) - state->startEnergy) * gas::kZeptojoulesPerEnergy;
  return text_answer(container->name + " after " + num(s) + " s of the scene (" + num(state->time) + " ps): T = " +
                     num(t) + " K, P = " + num(gas::measured_pressure(*state)) + " kPa (ideal gas N·k·T/V = " +
                     num(ideal) + " kPa), V = " + num(volume) + " nm³, heat in Q = " + num(heat) +
                     " zJ, work on the gas W = " + num(work) + " zJ, ΔU = " + num(change) + " zJ.");
}

}  // namespace lab::assistant
