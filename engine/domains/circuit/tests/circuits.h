#pragma once
// Small builders for circuits in tests: parts with their defaults changed
// where a case needs it, ids numbered in order, and a world clock that
// records the circuit every tick as the world step does.
#include <cmath>
#include <string>
#include <vector>

#include "domains/circuit/circuit_run.h"
#include "domains/circuit/parts.h"

namespace lab::test {

inline CircuitComponent part(CircuitPartType type, Vector2 a, Vector2 b) {
  CircuitComponent p;
  p.kind = default_kind(type);
  p.name = std::string(standard_title(type));
  p.a = a;
  p.b = b;
  return p;
}

inline CircuitComponent battery(double emf, double r, Vector2 a, Vector2 b) {
  CircuitComponent p = part(CircuitPartType::battery, a, b);
  p.kind.emf = emf;
  p.kind.internalResistance = r;
  return p;
}
inline CircuitComponent resistor(double ohms, Vector2 a, Vector2 b) {
  CircuitComponent p = part(CircuitPartType::resistor, a, b);
  p.kind.resistance = ohms;
  return p;
}
inline CircuitComponent wire(Vector2 a, Vector2 b) { return part(CircuitPartType::wire, a, b); }
inline CircuitComponent ammeter(Vector2 a, Vector2 b) { return part(CircuitPartType::ammeter, a, b); }
inline CircuitComponent voltmeter(Vector2 a, Vector2 b) { return part(CircuitPartType::voltmeter, a, b); }
inline CircuitComponent switch_part(bool closed, Vector2 a, Vector2 b) {
  CircuitComponent p = part(CircuitPartType::switchPart, a, b);
  p.kind.closed = closed;
  return p;
}
inline CircuitComponent capacitor(double farads, double initial, Vector2 a, Vector2 b) {
  CircuitComponent p = part(CircuitPartType::capacitor, a, b);
  p.kind.capacitance = farads;
  if (initial != 0) p.initialVoltage = initial;
  return p;
}
inline CircuitComponent inductor(double henries, Vector2 a, Vector2 b) {
  CircuitComponent p = part(CircuitPartType::inductor, a, b);
  p.kind.inductance = henries;
  return p;
}
inline CircuitComponent led(LEDColor color, Vector2 a, Vector2 b) {
  CircuitComponent p = part(CircuitPartType::led, a, b);
  p.kind.color = color;
  return p;
}
inline CircuitComponent diode(double vf, Vector2 a, Vector2 b) {
  CircuitComponent p = part(CircuitPartType::diode, a, b);
  p.kind.forwardVoltage = vf;
  return p;
}
inline CircuitComponent ac_source(double amplitude, double hertz, Vector2 a, Vector2 b) {
  CircuitComponent p = part(CircuitPartType::acSource, a, b);
  p.kind.amplitude = amplitude;
  p.kind.frequency = hertz;
  return p;
}

// Gives the parts the ids "P0", "P1", … in order.
inline std::vector<CircuitComponent> circuit(std::vector<CircuitComponent> parts) {
  for (std::size_t i = 0; i < parts.size(); ++i) parts[i].id = "P" + std::to_string(i);
  return parts;
}

inline constexpr double kTick = 1.0 / 120;

// Records at every world tick from `from` (exclusive) to `to`.
inline void run_ticks(CircuitRun& run, const std::vector<CircuitComponent>& parts, int fromTick, int toTick) {
  for (int k = fromTick + 1; k <= toTick; ++k) run.record(parts, k * kTick);
}

// A run recorded at time 0 (as when a scene is applied) and then for
// `seconds` of world time.
inline CircuitRun run_for(const std::vector<CircuitComponent>& parts, double seconds) {
  CircuitRun run;
  run.record(parts, 0);
  run_ticks(run, parts, 0, static_cast<int>(std::lround(seconds / kTick)));
  return run;
}

}  // namespace lab::test
