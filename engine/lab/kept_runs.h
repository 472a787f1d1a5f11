#pragma once
// Whole runs kept under a label to compare them on the graphs: each body's
// recorded samples, by body identity, so that a run stays readable after
// the scene is edited as long as its bodies are the same.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/readouts/recording.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct Lab;

struct KeptRun {
  std::string label;
  // Per body, in the scene order of the run.
  std::vector<std::pair<UniqueID, Trace>> traces;
  // The run's scene-wide values, which its samples read.
  std::vector<SceneSample> sceneSamples;
};

// Keeps the bodies' traces of `recording` (made from `scene`) under `label`,
// each thinned evenly to its share of limits::kMaxKeptRunSamples, and
// advances the version. Fails, keeping nothing, when limits::kMaxKeptRuns
// runs are kept already or the label is too long.
Result<bool> keep_run(Lab& lab, std::string_view label, const SceneModel& scene, const Recording& recording);

// Why a run under `label` cannot be kept now, or none when it can.
std::optional<std::string> keep_refusal(const Lab& lab, std::string_view label);

// lab_keep_run: the page's own run.
Result<bool> keep_current_run(Lab& lab, std::string_view label);

// Empties the list and advances the version.
void clear_kept_runs(Lab& lab);

// Called when a scene is applied: kept runs survive only a scene with the
// same body identities in the same order.
void keep_runs_for_scene(Lab& lab, const SceneModel& before, const SceneModel& after);

// JSON list of the labels in the order kept.
std::string kept_labels_json(const Lab& lab);

// x, y pairs of the path, or the graph of quantities xq, yq (as the graphs
// show them), of the current scene's body `body` in kept run `run`; empty
// when an index is out of range or the run has no trace of that body.
std::vector<double> kept_path(const Lab& lab, int run, int body);
std::vector<double> kept_series(const Lab& lab, int run, int body, int xq, int yq);

}  // namespace lab
