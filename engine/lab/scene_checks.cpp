#include "lab/scene_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "authoring/analysis/series_statistics.h"
#include "core/formula/scene_names.h"
#include "core/json/writer.h"
#include "lab/offscreen_run.h"
#include "core/support/limits.h"
#include "core/support/translate.h"
#include "core/world/live_formula_world.h"

namespace lab {

namespace {

constexpr double kLongestRun = 600;      // s
constexpr double kPastLastCheck = 0.02;  // s run past the latest check time
constexpr double kTimeTolerance = 0.000000001;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One check's reading, taken as the frames go by so that a long run keeps
// two frames per check rather than all of them. A timed check reads
// between the frames around its time (the first frame's value before the
// first frame); the others, and a time past the end, read the last frame.
struct CheckReading {
  std::optional<double> time;  // s
  bool hasFrame = false;
  TimedValue last;
  std::optional<double> value;  // once read

  void frame(double t, double v) {
    if (!value && time && t >= *time - kTimeTolerance) {
      if (!hasFrame || t - last.t <= 0) {
        value = v;
      } else {
        const double f = std::clamp((*time - last.t) / (t - last.t), 0.0, 1.0);
        value = last.value + (v - last.value) * f;
      }
    }
    last = {t, v};
    hasFrame = true;
  }

  double read() const { return value ? *value : hasFrame ? last.value : kNaN; }
};

}  // namespace

double check_run_seconds(const SceneModel& scene) {
  double seconds = 0;
  const bool allTimed = std::all_of(scene.checks.begin(), scene.checks.end(),
                                    [](const SceneCheck& c) { return c.time.has_value(); });
  if (allTimed) {
    for (const SceneCheck& c : scene.checks) seconds = std::max(seconds, *c.time + kPastLastCheck);
  } else if (const auto& limit = scene.worldSettings.maxDuration; limit && *limit > 0) {
    seconds = *limit;
  } else {
    seconds = kLongestRun;
  }
  return std::clamp(seconds, 0.0, kLongestRun);
}

Result<std::vector<CheckRow>> run_scene_checks(const SceneModel& scene) {
  std::vector<CheckRow> rows;
  if (scene.checks.empty()) return rows;
  if (scene.checks.size() > limits::kMaxRunChecks) {
    return Error{tr("A scene runs at most 200 checks.")};
  }

  // Formulas that do not read give no number on every frame.
  const SceneFormulaNames names(scene);
  std::vector<std::optional<Formula>> formulas;
  for (const SceneCheck& c : scene.checks) {
    FormulaResult compiled = compile_formula(c.formula);
    if (!compiled.ok()) {
      formulas.emplace_back();
      continue;
    }
    bind_formula(compiled.formula(), names.scope());
    formulas.emplace_back(std::move(compiled.formula()));
  }
  std::vector<CheckReading> readings(scene.checks.size());
  for (std::size_t k = 0; k < readings.size(); ++k) readings[k].time = scene.checks[k].time;
  const auto evaluate = [&](const Box2DAdapter& a) {
    const LiveFormulaWorld world(a);
    const double t = world.time();
    for (std::size_t k = 0; k < formulas.size(); ++k) {
      readings[k].frame(t, formulas[k] ? evaluate_formula(*formulas[k], world) : kNaN);
    }
  };
  const double seconds = check_run_seconds(scene);
  Result<OffscreenRun> run = run_offscreen(scene, covering_ticks(scene, seconds), true, evaluate);
  if (!run) return Error{run.error().empty() ? tr("The scene could not be run.") : run.error()};

  const double end = run->adapter->scale.to_si(run->endTime, dim::time);
  for (std::size_t k = 0; k < scene.checks.size(); ++k) {
    const SceneCheck& c = scene.checks[k];
    CheckRow row;
    row.time = c.time.value_or(end);
    row.after = c.time && *c.time > end + kTimeTolerance;
    const double v = readings[k].read();
    if (std::isfinite(v)) {
      row.measured = v;
      row.passed = std::fabs(v - c.expected) <= c.tolerance + 1e-12;
    }
    rows.push_back(row);
  }
  return rows;
}

std::string check_rows_json(const std::vector<CheckRow>& rows) {
  return json_array(rows, [](const CheckRow& r) {
    JsonObject o;
    o.f64("measured", r.measured).f64("time", r.time).boolean("passed", r.passed).boolean("after", r.after);
    return o.str();
  });
}

std::string check_failure_json(const std::string& message) { return JsonObject().text("error", message).str(); }

}  // namespace lab
