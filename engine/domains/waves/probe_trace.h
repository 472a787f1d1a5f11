#pragma once
// What a probe on a string or in a tank has recorded: one (time, value)
// entry per wave step, the last few seconds of them.
#include <vector>

namespace lab::waves {

struct TraceEntry {
  double time = 0;
  double value = 0;
};

using ProbeTrace = std::vector<TraceEntry>;

// Appends an entry. A trace that spans more than 8 s drops the entries
// older than 4 s before the newest; one that outgrows its cap (tiny time
// steps) is thinned evenly, its first entry kept.
void record_probe(ProbeTrace& trace, double time, double value);

}  // namespace lab::waves
