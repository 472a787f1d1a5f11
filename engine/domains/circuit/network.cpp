/*
 * Solves the circuit at one instant by nodal analysis. The unknowns are the node voltages against
 * ground, followed by one current per ideal voltage source. Capacitors and inductors are replaced
 * by a conductance and a current source that carries their state from the previous step, so each
 * step is a linear system. The matrix depends on the parts, the step mode and the diode states,
 * and its factors are kept for reuse; time and stored state enter only the right-hand side.
 * Voltages are a minus b, and positive current flows through a part from a to b.
 */
#include "domains/circuit/network.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "domains/circuit/parts.h"

namespace lab {

namespace {

// This must stay the reciprocal of kMinResistance: solve() computes the current of wires and
// closed switches as v / kMinResistance.
constexpr double kWireConductance = 1e6;  // S: wires, ammeters, closed switches
constexpr double kMinResistance = 1e-6;   // Ω
// Ties down nodes with no other path to ground, which would otherwise leave the matrix singular.
constexpr double kLeak = 1e-9;            // S from every node to ground
constexpr double kMinInductance = 1e-9;   // H
// The current formula for a conducting diode in solve() has this 1 S built in, so the two must
// change together.
constexpr double kDiodeOn = 1;            // S
constexpr double kDiodeOff = 1e-9;        // S
constexpr double kShortCircuit = 100;     // A
constexpr double kLEDOverload = 0.03;     // A
constexpr std::size_t kKeptFactors = 8;   // two modes × the diode states a run visits

// A battery with internal resistance is not counted: it becomes a conductance with a current
// source and needs no unknown of its own.
bool is_voltage_source(const CircuitKind& k) {
  return (k.type == CircuitPartType::battery && k.internalResistance <= 0) || k.type == CircuitPartType::acSource;
}

// An amplitude of 10 at 50 Hz gives 10 · sin(π/2) = 10 at t = 0.005.
double source_value(const CircuitKind& k, double t) {
  if (k.type == CircuitPartType::battery) return k.emf;
  return k.amplitude * std::sin(2 * std::numbers::pi * k.frequency * t);
}

// The floor keeps the conductance formulas from dividing by zero.
double inductance(const CircuitKind& k) { return std::max(k.inductance, kMinInductance); }

// At t = 0 a charged capacitor holds its stored voltage like a stiff source
// (an uncharged one is a closed path), which is what its state says; leaving
// it open would show the full source voltage across an empty capacitor.
double capacitor_conductance(const CircuitKind& k, StepMode mode) {
  // The conductance is the factor between voltage change and current in the integration rule. For
  // a 1 ms step, 1 µF gives 0.001 S with backward Euler and 0.002 S with the trapezoidal rule.
  switch (mode) {
    case StepMode::dc: return k.capacitance > 0 ? kWireConductance : 0;
    case StepMode::backwardEuler: return k.capacitance / kCircuitStep;
    case StepMode::trapezoidal: return 2 * k.capacitance / kCircuitStep;
  }
  return 0;
}

double inductor_conductance(const CircuitKind& k, StepMode mode) {
  // With no conductance at dc, an inductor is purely a source of its stored current, and an open
  // path when that is zero.
  switch (mode) {
    case StepMode::dc: return 0;
    case StepMode::backwardEuler: return kCircuitStep / inductance(k);
    case StepMode::trapezoidal: return kCircuitStep / (2 * inductance(k));
  }
  return 0;
}

// The conductance a part puts between its terminals (voltage sources none).
double conductance(const CircuitKind& k, StepMode mode, bool diodeOn) {
  switch (k.type) {
    case CircuitPartType::wire:
    case CircuitPartType::ammeter: return kWireConductance;
    case CircuitPartType::switchPart: return k.closed ? kWireConductance : 0;
    case CircuitPartType::voltmeter: return 0;
    case CircuitPartType::resistor:
    case CircuitPartType::bulb: return 1 / std::max(k.resistance, kMinResistance);
    case CircuitPartType::battery: return k.internalResistance > 0 ? 1 / k.internalResistance : 0;
    case CircuitPartType::acSource: return 0;
    case CircuitPartType::capacitor: return capacitor_conductance(k, mode);
    case CircuitPartType::inductor: return inductor_conductance(k, mode);
    case CircuitPartType::diode:
    case CircuitPartType::led: return diodeOn ? kDiodeOn : kDiodeOff;
  }
  return 0;
}

// Entries past the end read as 0, so an empty state vector means nothing is stored.
double at(const std::vector<double>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }

}  // namespace

// The a terminal of the first battery becomes ground. Source currents are numbered after the count
// - 1 node rows: with 3 nodes and one ideal source, rows 0 and 1 are voltages and row 2 is the
// source current. The numbering holds only for this list of parts in this order.
CircuitNetwork::CircuitNetwork(const std::vector<CircuitComponent>& parts) : nodes_(circuit_nodes(parts)) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].kind.type == CircuitPartType::battery) {
      ground_ = nodes_.a[i];
      break;
    }
  }
  sourceUnknown_.assign(parts.size(), -1);
  int next = nodes_.count - 1;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (is_voltage_source(parts[i].kind)) sourceUnknown_[i] = next++;
  }
  unknowns_ = next > 0 ? static_cast<std::size_t>(next) : 0;
}

// Ground has no row, and nodes after it move down by one. With ground 1, node 0 is row 0 and node
// 2 is row 1.
int CircuitNetwork::row(int node) const {
  if (node == ground_) return -1;
  return node < ground_ ? node : node - 1;
}

std::vector<double> CircuitNetwork::matrix(const std::vector<CircuitComponent>& parts, StepMode mode,
                                           const std::vector<char>& diodeOn) const {
  const std::size_t n = unknowns_;
  std::vector<double> m(n * n, 0.0);
  // Entries in the ground row or column are dropped, since its voltage is fixed at 0.
  auto add = [&](int r, int c, double v) {
    if (r >= 0 && c >= 0) m[static_cast<std::size_t>(r) * n + static_cast<std::size_t>(c)] += v;
  };
  for (int node = 0; node < nodes_.count; ++node) add(row(node), row(node), kLeak);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const int p = row(nodes_.a[i]);
    const int q = row(nodes_.b[i]);
    // The first two entries let the source current leave node a and enter node b. The other two
    // state V(b) - V(a) = source value, so b is the positive terminal, as it is for a battery with
    // internal resistance.
    if (sourceUnknown_[i] >= 0) {
      const int k = sourceUnknown_[i];
      add(q, k, -1);
      add(p, k, 1);
      add(k, p, -1);
      add(k, q, 1);
      continue;
    }
    const double g = conductance(parts[i].kind, mode, diodeOn[i] != 0);
    if (g == 0) continue;
    add(p, p, g);
    add(q, q, g);
    add(p, q, -g);
    add(q, p, -g);
  }
  return m;
}

std::vector<double> CircuitNetwork::rhs(const std::vector<CircuitComponent>& parts, StepMode mode, double t,
                                        const CircuitState& state, const std::vector<char>& diodeOn) const {
  // Signs and formulas here must match matrix() and the currents in solve(), or the reported
  // currents would not balance at the nodes.
  std::vector<double> b(unknowns_, 0.0);
  // Current injected into node(a) and drawn from node(b).
  auto inject = [&](std::size_t i, double current) {
    const int p = row(nodes_.a[i]);
    const int q = row(nodes_.b[i]);
    if (p >= 0) b[static_cast<std::size_t>(p)] += current;
    if (q >= 0) b[static_cast<std::size_t>(q)] -= current;
  };
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const CircuitKind& k = parts[i].kind;
    if (sourceUnknown_[i] >= 0) {
      b[static_cast<std::size_t>(sourceUnknown_[i])] = source_value(k, t);
      continue;
    }
    switch (k.type) {
      // Ideal batteries have already been handled above, so the resistance is positive. With 9 V
      // and 3 Ω, 3 A are drawn from a and pushed into b.
      case CircuitPartType::battery: inject(i, -k.emf / k.internalResistance); break;
      case CircuitPartType::capacitor: {
        // Backward Euler has i = g · (v - v_old), so g · v_old moves to this side; the trapezoidal
        // rule also subtracts the old current, which adds it here.
        double g = capacitor_conductance(k, mode);
        double ieq = g * at(state.capacitorVoltage, i);
        if (mode == StepMode::trapezoidal) ieq += at(state.capacitorCurrent, i);
        inject(i, ieq);
        break;
      }
      case CircuitPartType::inductor: {
        // The current already flowing continues from a to b, hence the minus sign on injection.
        // The trapezoidal rule adds the part due to the old voltage.
        double ieq = at(state.inductorCurrent, i);
        if (mode == StepMode::trapezoidal) ieq += inductor_conductance(k, mode) * at(state.inductorVoltage, i);
        inject(i, -ieq);
        break;
      }
      case CircuitPartType::diode:
      case CircuitPartType::led:
        // A conducting diode is its threshold behind 1 Ω.
        if (diodeOn[i]) inject(i, kDiodeOn * forward_voltage(k));
        break;
      default: break;
    }
  }
  return b;
}

// The key is only the mode and the diode states, so the values of the parts, switch positions
// included, must stay the same while this network is in use. The returned reference lasts until
// the next call, which may move or erase entries.
const DenseLU& CircuitNetwork::factor_for(const std::vector<CircuitComponent>& parts, StepMode mode,
                                          const std::vector<char>& diodeOn) {
  for (const Factor& f : factors_) {
    if (f.mode == mode && f.diodeOn == diodeOn) return f.lu;
  }
  // The entry added first goes, however recently it was used.
  if (factors_.size() >= kKeptFactors) factors_.erase(factors_.begin());
  factors_.push_back(Factor{mode, diodeOn, DenseLU{}});
  // A singular result is kept too, so the same combination is not factored again.
  factors_.back().lu.factor(matrix(parts, mode, diodeOn), unknowns_);
  return factors_.back().lu;
}

// The diode states are taken as given and not checked against the result. With fewer than two
// nodes, a singular matrix or a value that is not finite, the solution comes back empty, so
// callers must test for that before indexing it.
CircuitSolution CircuitNetwork::solve(const std::vector<CircuitComponent>& parts, StepMode mode, double t,
                                      const CircuitState& state, const std::vector<char>& diodeOn) {
  CircuitSolution solution;
  if (nodes_.count < 2) return solution;
  std::vector<double> x = rhs(parts, mode, t, state, diodeOn);
  const DenseLU& lu = factor_for(parts, mode, diodeOn);
  if (lu.singular()) return solution;
  lu.solve(x);
  for (double v : x) {
    if (!std::isfinite(v)) return solution;
  }

  auto node_voltage = [&](int node) {
    int r = row(node);
    return r < 0 ? 0.0 : x[static_cast<std::size_t>(r)];
  };
  solution.voltage.resize(parts.size());
  solution.current.resize(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const CircuitKind& k = parts[i].kind;
    const double v = node_voltage(nodes_.a[i]) - node_voltage(nodes_.b[i]);
    double current = 0;
    if (sourceUnknown_[i] >= 0) {
      current = x[static_cast<std::size_t>(sourceUnknown_[i])];
    } else {
      switch (k.type) {
        case CircuitPartType::wire:
        case CircuitPartType::ammeter: current = v / kMinResistance; break;
        case CircuitPartType::switchPart: current = k.closed ? v / kMinResistance : 0; break;
        case CircuitPartType::voltmeter: current = 0; break;
        case CircuitPartType::resistor:
        case CircuitPartType::bulb: current = v / std::max(k.resistance, kMinResistance); break;
        // With 9 V, 3 Ω inside and a 6 Ω load, v is -6 and the current (-6 + 9) / 3 = 1 A.
        case CircuitPartType::battery: current = (v + k.emf) / k.internalResistance; break;
        case CircuitPartType::acSource: break;
        case CircuitPartType::capacitor:
          // The same rule as in rhs(), now with the new voltage known; at dc the stiff conductance
          // turns a tiny gap from the stored voltage into the charging current.
          current = capacitor_conductance(k, mode) * (v - at(state.capacitorVoltage, i));
          if (mode == StepMode::trapezoidal) current -= at(state.capacitorCurrent, i);
          break;
        case CircuitPartType::inductor:
          // At dc neither condition below applies, and the stored current is the answer.
          current = at(state.inductorCurrent, i);
          if (mode == StepMode::backwardEuler) current += v * inductor_conductance(k, mode);
          if (mode == StepMode::trapezoidal)
            current += inductor_conductance(k, mode) * (v + at(state.inductorVoltage, i));
          break;
        case CircuitPartType::diode:
        case CircuitPartType::led: current = diodeOn[i] ? v - forward_voltage(k) : v * kDiodeOff; break;
      }
    }
    solution.voltage[i] = v;
    solution.current[i] = current;
    if (std::fabs(current) > kShortCircuit) solution.shortCircuit = true;
    // Only forward current counts as overload, while the short-circuit test above takes either
    // direction and every kind of part.
    if (k.type == CircuitPartType::led && current > kLEDOverload)
      solution.overloadedLEDs.push_back(static_cast<int>(i));
  }
  return solution;
}

}  // namespace lab
