#pragma once
// The assistant's tools over the engine's current scene. A call names a tool
// and gives its arguments as JSON; the tool answers with English text for a
// language model and, when it changed the scene, the changed scene and how
// the lab installs it. The lab layer owns the commit and the off-screen runs.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/parse.h"
#include "core/scene/model.h"
#include "core/support/result.h"
#include "core/world/adapter.h"
#include "core/world/snapshot.h"
#include "domains/circuit/circuit_run.h"
#include "domains/gas/runtime.h"
#include "domains/optics/obstacles.h"

namespace lab::assistant {

struct AssistantCall {
  std::string tool;
  std::optional<Json> arguments;  // absent: {}
  bool running = false;           // whether the page's run is going
};

// The call's JSON; a body that is not an object with a string "tool" fails
// with the decoder's message.
Result<AssistantCall> decode_call(std::string_view text);

enum class Outcome {
  text,    // nothing is stored
  reload,  // the scene is installed afresh (the clock returns to 0)
  keep,    // the scene model is replaced, the run goes on
};

struct ToolAnswer {
  std::string text;
  Outcome outcome = Outcome::text;
  SceneModel scene;  // the working copy, for reload and keep
};

// One off-screen run of a copy of the scene, as the lab makes it.
struct CopyRun {
  bool stopped = false;  // it ended early at its stop condition
  double endTime = 0;    // s
};

// Called with the copy's world at time 0 and after every frame of 1/120 of
// the time unit.
using CopyFrame = std::function<void(const Box2DAdapter&)>;

// One check of the scene as the checks' run read it.
struct CheckReading {
  std::optional<double> measured;  // none: no number
  double time = 0;                 // s
  bool passed = false;
  bool after = false;  // timed after the run's end: its last frame was read
};

// A meter's current value, or none.
struct MeterReading {
  std::optional<double> value;
  std::string unit;
};

// The lab's runs and readings the tools use; the lab layer provides them.
class LabServices {
 public:
  // Runs a copy of the SI scene for `seconds`, ending early at its stop
  // condition. Fails with the world's message when it cannot be built.
  virtual Result<CopyRun> run_copy(const SceneModel& scene, double seconds, const CopyFrame& onFrame) const = 0;
  // The scene's checks, run as lab_run_checks runs them.
  virtual Result<std::vector<CheckReading>> run_checks(const SceneModel& scene) const = 0;
  // Meter `index` of the current scene, read at the runtime's clock.
  virtual MeterReading meter_reading(std::size_t index) const = 0;

 protected:
  ~LabServices() = default;
};

// What the tools read of the running lab. Runtime values are in scene
// units (the adapter's scale); the tools answer in SI.
struct LabView {
  const SceneModel& scene;                 // the current document, SI
  const Box2DAdapter* adapter = nullptr;   // none before the first install
  const PhysicsSnapshot* snapshot = nullptr;
  const CircuitRun* circuit = nullptr;
  // The optics as traced: the scene the world was built from (scene units)
  // and the bodies where they stand now.
  const SceneModel* opticsScene = nullptr;
  const std::vector<LightBody>* lightBodies = nullptr;
  const LabServices& services;

  Scale scale() const { return adapter ? adapter->scale : Scale{}; }
  // The runtime's clock in seconds; 0 before there is a runtime.
  double time() const { return adapter ? adapter->physicsTime * adapter->scale.time : 0; }
};

// Runs the call: decodes the arguments, works on a copy of the scene and
// answers, or refuses with the message of the tool, its arguments or the
// builder. "Unknown tool <name>." for a name no tool has.
Result<ToolAnswer> run_tool(const AssistantCall& call, const LabView& lab);

// The tools this engine dispatches, in dispatch order, for the tool list
// offered to assistants; the others of the table are refused by name.
std::vector<std::string_view> available_tools();

}  // namespace lab::assistant
