#include "domains/circuit/circuit_run.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace lab {

namespace {

constexpr double kBackInTime = 1e-9;        // s
constexpr double kTraceSpacing = 0.0019;    // s: every second 1 ms step
constexpr std::size_t kTraceLimit = 60001;  // samples that trigger trimming
constexpr std::size_t kTraceKept = 50000;   // samples left after trimming

void append(std::vector<CircuitSample>& trace, const CircuitSample& sample) {
  const double last = trace.empty() ? -std::numeric_limits<double>::infinity() : trace.back().time;
  if (!(sample.time > last) || sample.time < last + kTraceSpacing) return;
  trace.push_back(sample);
  if (trace.size() >= kTraceLimit) trace.erase(trace.begin(), trace.end() - static_cast<std::ptrdiff_t>(kTraceKept));
}

}  // namespace

void CircuitRun::reset() {
  simulator_.reset();
  traces_.clear();
  warnings_.clear();
}

void CircuitRun::note_warnings(double t) {
  const CircuitSolution& s = simulator_->solution();
  // Entries stay in time order should the clock ever go back.
  while (!warnings_.empty() && warnings_.back().time > t + kBackInTime) warnings_.pop_back();
  if (!warnings_.empty() && warnings_.back().shortCircuit == s.shortCircuit &&
      warnings_.back().overloaded == s.overloadedLEDs) {
    return;
  }
  if (!warnings_.empty() && warnings_.back().time >= t - kBackInTime) warnings_.pop_back();
  warnings_.push_back({t, s.shortCircuit, s.overloadedLEDs});
  if (warnings_.size() >= kTraceLimit) {
    warnings_.erase(warnings_.begin(), warnings_.end() - static_cast<std::ptrdiff_t>(kTraceKept));
  }
}

void CircuitRun::record(const std::vector<CircuitComponent>& parts, double t) {
  if (parts.empty()) return;
  if (!simulator_ || t < simulator_->time() - kBackInTime) simulator_.emplace(parts, CircuitCarry{}, 0.0);
  simulator_->advance_to(t);
  note_warnings(t);
  const CircuitSimulator& sim = *simulator_;
  const std::size_t n = sim.parts().size();
  traces_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<CircuitSample>& trace = traces_[i];
    if (sim.resistive()) {
      const CircuitSolution& s = sim.solution();
      append(trace, {t, s.empty() ? 0 : s.voltage[i], s.empty() ? 0 : s.current[i]});
      continue;
    }
    // Only the samples after the last one kept can be new.
    const std::vector<CircuitSample>& recent = sim.trace()[i];
    auto first = recent.begin();
    if (!trace.empty()) {
      const double last = trace.back().time;
      first = std::upper_bound(recent.begin(), recent.end(), last,
                               [](double time, const CircuitSample& s) { return time < s.time; });
    }
    for (auto it = first; it != recent.end(); ++it) append(trace, *it);
  }
}

bool CircuitRun::toggle_switch(std::vector<CircuitComponent>& parts, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= parts.size()) return false;
  CircuitKind& kind = parts[static_cast<std::size_t>(index)].kind;
  if (kind.type != CircuitPartType::switchPart) return false;
  kind.closed = !kind.closed;
  if (simulator_) {
    const double time = simulator_->time();
    CircuitSimulator rebuilt(parts, simulator_->carry(), time);
    rebuilt.advance_to(time);
    simulator_.emplace(std::move(rebuilt));
    note_warnings(time);
  }
  return true;
}

}  // namespace lab
