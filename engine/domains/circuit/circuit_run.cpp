#include "domains/circuit/circuit_run.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace lab {

namespace {

constexpr double kBackInTime = 1e-9;          // s
constexpr double kTraceSpacing = 0.0019;      // s: every second 1 ms step
constexpr std::size_t kTraceCapacity = 60000;  // samples per part, thinned evenly past it
constexpr std::size_t kWarningsLimit = 60001;  // entries that trigger trimming
constexpr std::size_t kWarningsKept = 50000;   // entries left after trimming
// Steps of one slice of a long advance: the simulator's own trace holds
// them all, so none is dropped there before the long trace has it.
constexpr int kSliceSteps = 2000;

void append(std::vector<CircuitSample>& trace, CircuitRun::TraceKeeping& keeping, const CircuitSample& sample) {
  if (!(sample.time > keeping.lastTime) || sample.time < keeping.lastTime + kTraceSpacing) return;
  keeping.lastTime = sample.time;
  if (keeping.thinning.take()) keeping.thinning.keep(trace, sample);
}

}  // namespace

void CircuitRun::reset() {
  simulator_.reset();
  traces_.clear();
  keeping_.clear();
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
  if (warnings_.size() >= kWarningsLimit) {
    warnings_.erase(warnings_.begin(), warnings_.end() - static_cast<std::ptrdiff_t>(kWarningsKept));
  }
}

void CircuitRun::record(const std::vector<CircuitComponent>& parts, double t) {
  if (parts.empty()) return;
  if (!simulator_ || t < simulator_->time() - kBackInTime) simulator_.emplace(parts, CircuitCarry{}, 0.0);
  const std::size_t n = simulator_->parts().size();
  traces_.resize(n);
  keeping_.resize(n, TraceKeeping{EvenThinning(kTraceCapacity)});
  if (simulator_->resistive()) {
    simulator_->advance_to(t);
    const CircuitSolution& s = simulator_->solution();
    for (std::size_t i = 0; i < n; ++i) {
      append(traces_[i], keeping_[i], {t, s.empty() ? 0 : s.voltage[i], s.empty() ? 0 : s.current[i]});
    }
  } else {
    for (int left = kMaxCircuitStepsPerAdvance; left > 0;) {
      const int taken = simulator_->advance_to(t, std::min(left, kSliceSteps));
      copy_new_samples();
      if (taken < std::min(left, kSliceSteps)) break;
      left -= taken;
    }
  }
  note_warnings(t);
}

void CircuitRun::copy_new_samples() {
  const CircuitSimulator& sim = *simulator_;
  for (std::size_t i = 0; i < traces_.size(); ++i) {
    // Only the samples after the last one taken can be new.
    const std::vector<CircuitSample>& recent = sim.trace()[i];
    auto first = std::upper_bound(recent.begin(), recent.end(), keeping_[i].lastTime,
                                  [](double time, const CircuitSample& s) { return time < s.time; });
    for (auto it = first; it != recent.end(); ++it) append(traces_[i], keeping_[i], *it);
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
