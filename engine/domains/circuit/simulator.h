#pragma once
// The circuit simulator: a fixed list of parts with its stored charges and
// coil currents, solved on a fixed 1 ms step with every diode's state found
// by iteration, and a short trace per part. Steps are trapezoidal, except
// the first steps after a jump (the start, a rebuild after a switch, a
// diode that switched, a failed solve), which are backward Euler.
#include <map>
#include <vector>

#include "core/scene/model.h"
#include "domains/circuit/network.h"

namespace lab {

// Steps of one advance: bounds the work of one world step.
inline constexpr int kMaxCircuitStepsPerAdvance = 19999;

// Backward-Euler steps after a jump. The trapezoidal rule carries a jump on
// undamped: a capacitor charged in one step keeps its charging current as
// history, and the next steps flip it from +I to -I and back; a coil cut off
// swings its voltage the same way. Backward Euler damps what changes faster
// than a step by about (time constant / step) each step: behind an ideal
// battery and two wires a 0.1 F capacitor (0.2 µs) goes from 600 A to
// nanoamperes in four steps, a coil cut off by a switch (its 1 nS leaks,
// nanoseconds) faster still. Each such step costs the slow parts of a
// circuit second-order accuracy for one step (an LC circuit keeps 1 - (ωh)²
// of its energy), so only a few are taken.
inline constexpr int kEulerStepsAfterJump = 4;

struct CircuitSample {
  double time = 0;     // s
  double voltage = 0;  // V
  double current = 0;  // A
};

// Capacitor voltages and inductor currents handed from one simulator to the
// one that replaces it, by part id.
struct CircuitCarry {
  std::map<UniqueID, double> capacitorVoltage;
  std::map<UniqueID, double> inductorCurrent;
};

class CircuitSimulator {
 public:
  // Builds at time t: carried values where given, otherwise 0 for t > 0 or
  // each capacitor's initial voltage at t ≤ 0; then one solve (without a
  // step when resistive or at t ≤ 0) that does not advance the state.
  CircuitSimulator(std::vector<CircuitComponent> parts, const CircuitCarry& carry, double t);

  // Steps while a whole step fits before `target`, at most `maxSteps`;
  // returns the steps taken. A resistive circuit just takes the new time.
  int advance_to(double target, int maxSteps = kMaxCircuitStepsPerAdvance);

  CircuitCarry carry() const;

  const std::vector<CircuitComponent>& parts() const { return parts_; }
  double time() const { return time_; }
  bool resistive() const { return resistive_; }
  const CircuitSolution& solution() const { return solution_; }
  // Per part, indexed like the parts.
  const std::vector<std::vector<CircuitSample>>& trace() const { return trace_; }
  double capacitor_voltage(std::size_t part) const { return state_.capacitorVoltage[part]; }
  double inductor_current(std::size_t part) const { return state_.inductorCurrent[part]; }
  bool diode_on(std::size_t part) const { return diodeOn_[part] != 0; }

 private:
  void solve(StepMode mode, double t);
  void step();

  std::vector<CircuitComponent> parts_;
  CircuitNetwork network_;
  bool resistive_ = true;
  double time_ = 0;
  CircuitState state_;
  // Backward-Euler steps still due before the trapezoidal rule resumes.
  int eulerStepsDue_ = 0;
  std::vector<std::vector<CircuitSample>> trace_;
  CircuitSolution solution_;
  std::vector<char> diodeOn_;
};

}  // namespace lab
