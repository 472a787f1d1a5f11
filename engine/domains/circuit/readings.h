#pragma once
// What the page reads of a running circuit: the frame member (every part's
// current, voltage and power), the readings of one selected part, and the
// series of one part's long trace.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "domains/circuit/circuit_run.h"
#include "domains/readings/row.h"

namespace lab {

// One entry per part in scene order; `overloaded` holds part indices.
struct CircuitFrame {
  std::vector<double> current;
  std::vector<double> voltage;
  std::vector<double> power;
  bool shortCircuit = false;
  std::vector<int> overloaded;
};

// Present only when a simulator runs and the circuit has parts.
std::optional<CircuitFrame> circuit_frame(const CircuitRun& run);
// The same at a recorded world time t: each part's last trace sample at or
// before t (0 without one) and the warnings that held then.
std::optional<CircuitFrame> circuit_frame_at(const CircuitRun& run, double t);
// {"current", "overloaded", "power", "shortCircuit", "voltage"}.
std::string encode_circuit_frame(const CircuitFrame& frame);

struct CircuitPartReadings {
  std::vector<ReadingRow> rows;
  // [time, voltage, current] of every s-th long-trace sample from the first,
  // s = max(1, ⌊count / 600⌋); absent below 3 samples.
  std::optional<std::vector<std::array<double, 3>>> scope;
};

// Rows for the part at `index`: voltage, current and power now; effective
// values and mean power over whole periods of the slowest AC source; the
// energy a capacitor or coil stores. No rows without a simulator or for an
// index out of range.
CircuitPartReadings circuit_part_readings(const CircuitRun& run, int index);

// What one axis of a circuit series shows for each sample.
enum class CircuitSeriesValue { time, voltage, current, power, none };

// The numbers of a series of the part at `index`: the trace's total sample
// count, then one (x, y) pair per sample from `from` (clamped to 0 … count).
// An index out of range gives the single value 0.
std::vector<double> circuit_series(const CircuitRun& run, int index, CircuitSeriesValue x, CircuitSeriesValue y,
                                   int from);

}  // namespace lab
