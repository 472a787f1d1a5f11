#include "domains/waves/probe_trace.h"

#include <algorithm>

#include "core/support/limits.h"

namespace lab::waves {

namespace {

constexpr double kTraceSpan = 8;  // s the trace may span before it is cut
constexpr double kTraceKept = 4;  // s kept before the newest entry when it is

}  // namespace

void record_probe(ProbeTrace& trace, double time, double value) {
  trace.push_back({time, value});
  if (time - trace.front().time > kTraceSpan) {
    const double oldest = time - kTraceKept;
    trace.erase(trace.begin(), std::find_if(trace.begin(), trace.end(),
                                            [oldest](const TraceEntry& e) { return e.time >= oldest; }));
  }
  if (trace.size() > limits::kMaxProbeTraceEntries) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < trace.size(); i += 2) trace[kept++] = trace[i];
    trace.resize(kept);
  }
}

}  // namespace lab::waves
