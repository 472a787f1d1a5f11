#pragma once
// The circuit beside a running scene: the simulator, recorded at every world
// time, and the long per-part traces that series and the scope read. A scene
// that is applied or reset starts from a fresh run recorded at time 0.
#include <limits>
#include <optional>
#include <vector>

#include "core/scene/model.h"
#include "core/support/even_thinning.h"
#include "domains/circuit/simulator.h"

namespace lab {

// The circuit's warnings from a given world time on; a new entry is kept
// only when they change, so review can show them as they were.
struct CircuitWarnings {
  double time = 0;  // s
  bool shortCircuit = false;
  std::vector<int> overloaded;  // part indices, in part order
};

class CircuitRun {
 public:
  // Forgets the simulator and empties the traces.
  void reset();

  // Brings the circuit to world time t and extends the traces. Nothing
  // happens without parts; going back in time rebuilds from time 0.
  void record(const std::vector<CircuitComponent>& parts, double t);

  // Flips the switch at `index` of `parts` (false, and nothing changes, when
  // there is no such switch). A running simulator is rebuilt from the edited
  // parts at its own time, keeping capacitor voltages and coil currents;
  // the traces continue.
  bool toggle_switch(std::vector<CircuitComponent>& parts, int index);

  const std::optional<CircuitSimulator>& simulator() const { return simulator_; }
  // Per part, indexed like the parts; at least two milliseconds apart, and
  // thinned evenly (the first sample kept) past 60 000 samples.
  const std::vector<std::vector<CircuitSample>>& traces() const { return traces_; }
  // Oldest first; the first entry is the state at the first recording.
  const std::vector<CircuitWarnings>& warnings() const { return warnings_; }

 // How a part's long trace takes samples: the time of the last one that the
  // spacing let through, and the thinning past the trace's capacity.
  struct TraceKeeping {
    EvenThinning thinning;
    double lastTime = -std::numeric_limits<double>::infinity();
  };

 private:
  void note_warnings(double t);
  void copy_new_samples();

  std::optional<CircuitSimulator> simulator_;
  std::vector<std::vector<CircuitSample>> traces_;
  std::vector<TraceKeeping> keeping_;  // per part
  std::vector<CircuitWarnings> warnings_;
};

}  // namespace lab
