#pragma once
// The readings of one wave object for its detail panel: the rows of its
// probe and the probe's recent trace; a photocell gives its own readings.
#include <string>
#include <vector>

#include "domains/readings/row.h"
#include "domains/waves/probe_trace.h"
#include "domains/waves/runtime.h"

namespace lab::waves {

struct ProbeReadings {
  std::vector<ReadingRow> rows;  // values 0 when not finite
  ProbeTrace trace;              // the last 4 s, at most about 600 entries; empty below 3
};

// Rows of the probe of a string or tank with a state; none otherwise.
ProbeReadings probe_readings(const WaveObject& wave, const WaveRuntime& runtime);

// The LabReadings object: {"rows", "trace"} ("trace" only when it has
// entries), or a photocell's {"photo", "rows"}.
std::string wave_readings_json(const WaveObject& wave, const WaveRuntime& runtime);

}  // namespace lab::waves
