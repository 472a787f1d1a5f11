/*
 * Advances a circuit through time in fixed steps and records a trace for each part. A step solves
 * the network from the stored charges and coil currents, settles the diodes, then writes the new
 * state and one sample per part. Solving alone never changes the stored state, so it can be
 * repeated within a step. A circuit without reactive parts or AC sources is solved once, on
 * construction, and afterwards only its time moves.
 */
#include "domains/circuit/simulator.h"

#include <algorithm>
#include <cmath>

#include "domains/circuit/parts.h"

namespace lab {

namespace {

// Bounds the search when diode states keep flipping; the last states tried are then kept together
// with their solution.
constexpr int kMaxDiodeRepeats = 40;
constexpr double kStepTolerance = 1e-12;  // s
constexpr double kTraceSpan = 4.5;        // s kept before trimming
constexpr std::size_t kTraceKept = 4000;  // samples left after trimming

// An AC source counts as well, since its voltage changes with time; a single such part makes the
// circuit step.
bool reactive(CircuitPartType type) {
  return type == CircuitPartType::capacitor || type == CircuitPartType::inductor || type == CircuitPartType::acSource;
}

double carried(const std::map<UniqueID, double>& values, const UniqueID& id, double otherwise) {
  auto it = values.find(id);
  return it == values.end() ? otherwise : it->second;
}

}  // namespace

// The network is built from parts_, not from the moved argument, so parts_ must stay declared
// before network_.
CircuitSimulator::CircuitSimulator(std::vector<CircuitComponent> parts, const CircuitCarry& carry, double t)
    : parts_(std::move(parts)), network_(parts_), time_(t), eulerStepsDue_(kEulerStepsAfterJump) {
  const std::size_t n = parts_.size();
  state_.capacitorVoltage.assign(n, 0);
  state_.inductorCurrent.assign(n, 0);
  state_.capacitorCurrent.assign(n, 0);
  state_.inductorVoltage.assign(n, 0);
  trace_.resize(n);
  // Diodes are taken as conducting for the first solve, and the repeats then correct them.
  diodeOn_.assign(n, 1);
  for (std::size_t i = 0; i < n; ++i) {
    const CircuitComponent& part = parts_[i];
    if (reactive(part.kind.type)) resistive_ = false;
    if (part.kind.type == CircuitPartType::capacitor) {
      double start = t > 0 ? 0 : part.initialVoltage.value_or(0);
      state_.capacitorVoltage[i] = carried(carry.capacitorVoltage, part.id, start);
    } else if (part.kind.type == CircuitPartType::inductor) {
      state_.inductorCurrent[i] = carried(carry.inductorCurrent, part.id, 0);
    }
  }
  solve(resistive_ || t <= 0 ? StepMode::dc : StepMode::backwardEuler, t);
}

CircuitCarry CircuitSimulator::carry() const {
  CircuitCarry c;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const CircuitComponent& part = parts_[i];
    if (part.kind.type == CircuitPartType::capacitor) c.capacitorVoltage.emplace(part.id, state_.capacitorVoltage[i]);
    if (part.kind.type == CircuitPartType::inductor) c.inductorCurrent.emplace(part.id, state_.inductorCurrent[i]);
  }
  return c;
}

void CircuitSimulator::solve(StepMode mode, double t) {
  const std::vector<char> before = diodeOn_;
  std::vector<char> states = diodeOn_;
  CircuitSolution solution = network_.solve(parts_, mode, t, state_, states);
  for (int repeat = 0; repeat < kMaxDiodeRepeats; ++repeat) {
    std::vector<char> next = states;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      if (!is_diode_like(parts_[i].kind)) continue;
      // Without a solution each diode is judged at 0 V, so those with a positive threshold switch
      // off and the network is tried again.
      double v = solution.empty() ? 0 : solution.voltage[i];
      next[i] = v >= forward_voltage(parts_[i].kind) ? 1 : 0;
    }
    if (next == states) break;
    states = std::move(next);
    solution = network_.solve(parts_, mode, t, state_, states);
  }
  // A diode that switched is a jump: that step restarts with backward Euler
  // and counts as the first of the Euler steps after it.
  if (mode != StepMode::dc && states != before) {
    // The diodes were settled with the trapezoidal rule; this solve keeps their states and does
    // not check them again.
    if (mode == StepMode::trapezoidal) solution = network_.solve(parts_, StepMode::backwardEuler, t, state_, states);
    // One less because the present step is already an Euler step: 3 more follow, 4 in all. The
    // maximum keeps a larger number already due.
    eulerStepsDue_ = std::max(eulerStepsDue_, kEulerStepsAfterJump - 1);
  }
  diodeOn_ = std::move(states);
  solution_ = std::move(solution);
}

void CircuitSimulator::step() {
  const double t = time_ + kCircuitStep;
  const bool euler = eulerStepsDue_ > 0;
  // Counted down before the solve, which may raise the number again when a diode switches.
  if (euler) --eulerStepsDue_;
  solve(euler ? StepMode::backwardEuler : StepMode::trapezoidal, t);
  const bool solved = !solution_.empty();
  // A failed solve keeps the charges and coil currents as they were; the
  // steps after it start again as after a jump.
  if (!solved) eulerStepsDue_ = kEulerStepsAfterJump;
  for (std::size_t i = 0; i < parts_.size() && solved; ++i) {
    const CircuitPartType type = parts_[i].kind.type;
    if (type == CircuitPartType::capacitor) {
      // Stored only after the solve, which needs the values of the previous step as its history.
      state_.capacitorVoltage[i] = solution_.voltage[i];
      state_.capacitorCurrent[i] = solution_.current[i];
    } else if (type == CircuitPartType::inductor) {
      state_.inductorCurrent[i] = solution_.current[i];
      state_.inductorVoltage[i] = solution_.voltage[i];
    }
  }
  time_ = t;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    std::vector<CircuitSample>& trace = trace_[i];
    // A failed solve records zeros, so all traces keep the same length and times.
    trace.push_back({t, solved ? solution_.voltage[i] : 0, solved ? solution_.current[i] : 0});
    // At 1 ms a step the trace grows to about 4500 samples and is then cut to the newest 4000, so
    // the costly erase runs about every 500 steps and not on each one.
    if (trace.back().time - trace.front().time > kTraceSpan && trace.size() > kTraceKept) {
      trace.erase(trace.begin(), trace.end() - static_cast<std::ptrdiff_t>(kTraceKept));
    }
  }
}

int CircuitSimulator::advance_to(double target, int maxSteps) {
  // An infinite target would use up all the steps, and a resistive circuit would take over a NaN
  // as its time.
  if (!std::isfinite(target)) return 0;
  if (resistive_) {
    time_ = target;
    return 0;
  }
  int steps = 0;
  // From 0 to a target of 0.0025 s this takes two steps and stops at 0.002 s; the rest waits for a
  // later call. The tolerance keeps rounding in the summed time from losing a step that just fits.
  for (; steps < maxSteps && time_ + kCircuitStep <= target + kStepTolerance; ++steps) step();
  return steps;
}

}  // namespace lab
