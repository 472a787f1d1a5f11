#pragma once
// The one lab state of the module: the current scene and everything derived
// from it, and the buffers through which results leave the engine.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "authoring/analysis/theory/theory_prediction.h"
#include "authoring/drawing/drawing_options.h"
#include "lab/kept_runs.h"
#include "lab/lab_objects.h"
#include "lab/liquid_run.h"
#include "core/readouts/recording.h"
#include "core/scene/model.h"
#include "core/world/adapter.h"
#include "core/world/snapshot.h"
#include "domains/instruments/meter_latches.h"
#include "domains/instruments/photogates.h"
#include "domains/waves/runtime.h"
#include "domains/waves/sound.h"

namespace lab {

struct Lab {
  // The world runtime built from `scene`; none before the first apply.
  std::unique_ptr<Box2DAdapter> adapter;
  SceneModel scene;
  // Identity lookups only; nothing walks these maps, so their order is never seen.
  std::unordered_map<UniqueID, int> bodyIndex;
  std::unordered_map<UniqueID, int> jointIndex;
  // Problems found when the scene was read (ids given anew), until the
  // next scene is applied.
  std::vector<SetupIssue> readingIssues;
  SharedSnapshot snapshot;  // the latest, or none; shared with the history
  LabObjects objects;
  LiquidRun liquid;
  Recording recording;  // traces, history, review, first contacts
  MeterLatches meterLatches;
  PhotogateLog photogates;
  // The strings and tanks brought to the reviewed time while in review.
  waves::WaveRuntime reviewWaves;
  // Impacts already turned into clicks, and the clicks lab_sounds has not taken yet.
  waves::ImpactCues cues;
  std::vector<waves::Click> clicks;
  // The time at which this run first stopped at its stop condition or
  // "maxDuration"; none while it has not.
  std::optional<double> stopTime;
  // Per body index, its theory prediction once a theory curve asked for it.
  std::vector<std::optional<TheoryPrediction>> theory;
  std::vector<KeptRun> keptRuns;
  std::uint32_t keptVersion = 0;  // changes whenever keptRuns do
  int framesPerTick = 1;
  DrawingOptions drawing;  // kept across scenes
  std::vector<int> made;   // indices of the bodies the last edit created
  std::vector<std::uint8_t> result;
  std::vector<double> state;
};

// Created on first use with the untitled scene.
Lab& the_lab();

// The scene the world was built from, in scene units like the snapshots;
// the stored scene when no world could be built.
const SceneModel& built_scene(const Lab& lab);

// Each replaces the whole result buffer.
void set_result_text(Lab& lab, std::string_view text);
void set_result_json(Lab& lab, std::string_view json);
void set_result_numbers(Lab& lab, const std::vector<double>& values);

}  // namespace lab
