#pragma once
// Modified nodal analysis of one circuit: the ground, the unknowns, the
// stamps of every part and the solve, for a fixed list of parts. The part
// list and its node numbering are fixed for the life of a network, so the
// factorised matrix is kept and reused while the diode states and the step
// mode stay the same (only the right-hand side follows the time and the
// stored charges).
#include <cstddef>
#include <vector>

#include "core/scene/model.h"
#include "domains/circuit/dense_solver.h"
#include "domains/circuit/nodes.h"

namespace lab {

inline constexpr double kCircuitStep = 0.001;  // s, the fixed transient step

// A transient solve is backward Euler or, with the previous step's
// capacitor currents and inductor voltages, trapezoidal.
enum class StepMode { dc, backwardEuler, trapezoidal };

// Per part, indexed like the parts; entries of other kinds are unused.
struct CircuitState {
  std::vector<double> capacitorVoltage;
  std::vector<double> inductorCurrent;
  std::vector<double> capacitorCurrent;  // history: previous step
  std::vector<double> inductorVoltage;   // history: previous step
};

// Voltages and currents per part; both empty when the network has fewer
// than two nodes, is singular or gives a non-finite unknown.
struct CircuitSolution {
  std::vector<double> voltage;
  std::vector<double> current;
  bool shortCircuit = false;
  std::vector<int> overloadedLEDs;  // part indices, in part order

  bool empty() const { return voltage.empty(); }
};

class CircuitNetwork {
 public:
  explicit CircuitNetwork(const std::vector<CircuitComponent>& parts);

  // One solve with the given diode states (1 = on), at solve time t.
  CircuitSolution solve(const std::vector<CircuitComponent>& parts, StepMode mode, double t, const CircuitState& state,
                        const std::vector<char>& diodeOn);

 private:
  struct Factor {
    StepMode mode;
    std::vector<char> diodeOn;
    DenseLU lu;
  };

  int row(int node) const;
  const DenseLU& factor_for(const std::vector<CircuitComponent>& parts, StepMode mode,
                            const std::vector<char>& diodeOn);
  std::vector<double> matrix(const std::vector<CircuitComponent>& parts, StepMode mode,
                             const std::vector<char>& diodeOn) const;
  std::vector<double> rhs(const std::vector<CircuitComponent>& parts, StepMode mode, double t,
                          const CircuitState& state, const std::vector<char>& diodeOn) const;

  CircuitNodes nodes_;
  int ground_ = 0;
  std::vector<int> sourceUnknown_;  // per part: its unknown, or -1
  std::size_t unknowns_ = 0;
  std::vector<Factor> factors_;  // a few recent ones, see factor_for
};

}  // namespace lab
