#pragma once
// Textbook circuits against their closed-form figures, as one table that
// both builds run: natively under GoogleTest (textbook_circuits_test.cpp)
// and in wasm as a WASI program (wasm/textbook_circuits.cpp). Each row
// states why its tolerance is what it is.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "circuits.h"
#include "domains/circuit/readings.h"

namespace lab::test::textbook {

using lab::test::ammeter;
using lab::test::battery;
using lab::test::capacitor;
using lab::test::circuit;
using lab::test::inductor;
using lab::test::led;
using lab::test::resistor;
using lab::test::switch_part;
using lab::test::voltmeter;
using lab::test::wire;

inline double current(const CircuitRun& run, int i) { return circuit_frame(run)->current[i]; }
inline double voltage(const CircuitRun& run, int i) { return circuit_frame(run)->voltage[i]; }

inline double reading(const CircuitRun& run, int i, const std::string& name) {
  for (const ReadingRow& row : circuit_part_readings(run, i).rows) {
    if (row.name == name) return row.value;
  }
  return std::nan("");
}

// Ideal 6 V battery, ammeter, 10 Ω, with a voltmeter across the resistor.
inline std::vector<CircuitComponent> ohms_law() {
  return circuit({battery(6, 0, {0, 0}, {0, 1}), ammeter({0, 1}, {1, 1}), resistor(10, {1, 1}, {1, 0}),
                  wire({1, 0}, {0, 0}), voltmeter({1, 1}, {1, 0})});
}

// 9 V with 0.5 Ω inside, 2.5 Ω in series with 12 Ω ∥ 4 Ω: 6 Ω in all.
inline std::vector<CircuitComponent> series_parallel() {
  return circuit({battery(9, 0.5, {0, 0}, {0, 1}), resistor(2.5, {0, 1}, {1, 1}), resistor(12, {1, 1}, {1, 0}),
                  resistor(4, {1, 1}, {1, 0}), wire({1, 0}, {0, 0})});
}

// 5 V through a series resistor into a red LED (1.8 V), forward or turned round.
inline std::vector<CircuitComponent> led_circuit(double ohms) {
  return circuit({battery(5, 0, {0, 0}, {0, 1}), resistor(ohms, {0, 1}, {1, 1}), led(LEDColor::red, {1, 1}, {1, 0}),
                  wire({1, 0}, {0, 0})});
}

inline std::vector<CircuitComponent> led_turned(double ohms) {
  return circuit({battery(5, 0, {0, 0}, {0, 1}), resistor(ohms, {0, 1}, {1, 1}), led(LEDColor::red, {1, 0}, {1, 1}),
                  wire({1, 0}, {0, 0})});
}

// 10 V, 1 kΩ, 2 mF: RC = 2 s.
inline std::vector<CircuitComponent> rc_charging() {
  return circuit({battery(10, 0, {0, 0}, {0, 1}), resistor(1000, {0, 1}, {1, 1}), capacitor(2e-3, 0, {1, 1}, {1, 0}),
                  wire({1, 0}, {0, 0})});
}

// A 2 mF capacitor charged to 10 V behind an open switch and 1 kΩ.
inline std::vector<CircuitComponent> rc_discharging() {
  return circuit(
      {capacitor(2e-3, 10, {0, 0}, {0, 1}), switch_part(false, {0, 1}, {1, 1}), resistor(1000, {1, 1}, {0, 0})});
}

// 0.1 F charged to 6 V across 1 H: T = 2π√(LC) ≈ 1.987 s.
inline std::vector<CircuitComponent> lc() {
  return circuit({capacitor(0.1, 6, {0, 0}, {0, 1}), inductor(1, {0, 1}, {0, 0})});
}

// 6 V, 10 Ω and 2 H: L/R = 0.2 s.
inline std::vector<CircuitComponent> rl() {
  return circuit(
      {battery(6, 0, {0, 0}, {0, 1}), resistor(10, {0, 1}, {1, 1}), inductor(2, {1, 1}, {1, 0}), wire({1, 0}, {0, 0})});
}

// 10 V at 5 Hz across 100 Ω.
inline std::vector<CircuitComponent> ac_resistor() {
  return circuit({lab::test::ac_source(10, 5, {0, 0}, {0, 1}), resistor(100, {0, 1}, {0, 0})});
}

// Times at which the voltage of part i crosses zero upwards, interpolated.
inline std::vector<double> upward_zeros(const CircuitRun& run, int i) {
  std::vector<double> zeros;
  const auto& trace = run.traces()[i];
  for (std::size_t k = 1; k < trace.size(); ++k) {
    double v0 = trace[k - 1].voltage, v1 = trace[k].voltage;
    if (v0 < 0 && v1 >= 0) zeros.push_back(trace[k - 1].time + (trace[k].time - trace[k - 1].time) * (-v0) / (v1 - v0));
  }
  return zeros;
}

// Relative change of the LC energy ½CV² + ½LI² from the first recorded
// sample to the largest (or the last) value of the run.
inline double lc_energy_change(const CircuitRun& run, bool largest) {
  const auto& vc = run.traces()[0];
  const auto& il = run.traces()[1];
  auto energy = [&](std::size_t k) {
    return 0.5 * 0.1 * vc[k].voltage * vc[k].voltage + 0.5 * 1 * il[k].current * il[k].current;
  };
  double start = energy(0), most = start;
  for (std::size_t k = 1; k < vc.size(); ++k) most = std::max(most, energy(k));
  return (largest ? most : energy(vc.size() - 1)) / start - 1;
}

inline CircuitRun rc_discharge_run() {
  auto parts = rc_discharging();
  CircuitRun run = lab::test::run_for(parts, 0.5);
  run.toggle_switch(parts, 1);
  lab::test::run_ticks(run, parts, 60, 300);  // to 2.5 s: RC after closing
  return run;
}

// A charging RC circuit whose switch opens at 1 s: the capacitor voltage
// just before, just after, and one second later.
struct Toggled {
  double before, after, later;
};
inline Toggled toggled_mid_run() {
  auto parts = circuit({battery(10, 0, {0, 0}, {0, 1}), switch_part(true, {0, 1}, {0, 2}),
                        resistor(1000, {0, 2}, {1, 1}), capacitor(2e-3, 0, {1, 1}, {1, 0}), wire({1, 0}, {0, 0})});
  CircuitRun run = lab::test::run_for(parts, 1.0);
  Toggled t{};
  t.before = voltage(run, 3);
  run.toggle_switch(parts, 1);
  t.after = voltage(run, 3);
  lab::test::run_ticks(run, parts, 120, 240);
  t.later = voltage(run, 3);
  return t;
}

// 6 V from an ideal battery through two wires onto 0.1 F: the charge jumps
// in at the start.
inline std::vector<CircuitComponent> battery_on_capacitor() {
  return circuit({battery(6, 0, {0, 0}, {0, 1}), wire({0, 1}, {1, 1}), capacitor(0.1, 0, {1, 1}, {1, 0}),
                  wire({1, 0}, {0, 0})});
}

// 6 V, 10 Ω and 2 H behind a switch that opens at 1 s: the coil's current
// is cut off at once.
inline std::vector<CircuitComponent> rl_switched() {
  return circuit({battery(6, 0, {0, 0}, {0, 1}), switch_part(true, {0, 1}, {0, 2}), resistor(10, {0, 2}, {1, 1}),
                  inductor(2, {1, 1}, {1, 0}), wire({1, 0}, {0, 0})});
}

// The current (or the voltage) of part i in every frame, as the page reads
// it after each world tick, from the tick after `from` s to `to` s; the
// switch at index `toggle` (none: -1) flips at `toggleAt` s.
inline std::vector<double> per_frame(std::vector<CircuitComponent> parts, int i, bool voltages, double from, double to,
                                     int toggle = -1, double toggleAt = 0) {
  CircuitRun run = lab::test::run_for(parts, 0);
  std::vector<double> values;
  const int last = static_cast<int>(std::lround(to / lab::test::kTick));
  for (int k = 1; k <= last; ++k) {
    if (toggle >= 0 && k == static_cast<int>(std::lround(toggleAt / lab::test::kTick)) + 1) run.toggle_switch(parts, toggle);
    lab::test::run_ticks(run, parts, k - 1, k);
    if (k * lab::test::kTick > from + 1e-9) values.push_back(voltages ? voltage(run, i) : current(run, i));
  }
  return values;
}

inline double largest_size(const std::vector<double>& values) {
  double most = 0;
  for (double v : values) most = std::max(most, std::fabs(v));
  return most;
}

// Sign changes from one frame to the next, among the values larger than
// `floor` in size.
inline double sign_changes(const std::vector<double>& values, double floor) {
  int changes = 0;
  double last = 0;
  for (double v : values) {
    if (std::fabs(v) <= floor) continue;
    if (last != 0 && (v > 0) != (last > 0)) ++changes;
    last = v;
  }
  return changes;
}

struct Case {
  const char* name;
  std::function<double()> measure;
  double expected;
  double tolerance;
  const char* why;
};

inline std::vector<Case> cases() {
  const double v0 = 10;
  return {
      {"Ohm: resistor current", [] { return current(lab::test::run_for(ohms_law(), 0), 2); }, 0.6, 1e-5,
       "wires and the ammeter add 2 µΩ to 10 Ω"},
      {"Ohm: ammeter current", [] { return current(lab::test::run_for(ohms_law(), 0), 1); }, 0.6, 1e-5, "as above"},
      {"Ohm: voltmeter draws nothing", [] { return current(lab::test::run_for(ohms_law(), 0), 4); }, 0, 0,
       "a voltmeter is no element at all"},
      {"Ohm: resistor Voltage V", [] { return reading(lab::test::run_for(ohms_law(), 0), 2, "Voltage V"); }, 6, 1e-5,
       "the ideal source fixes 6 V less the wires' drop"},
      {"Series-parallel: battery current", [] { return current(lab::test::run_for(series_parallel(), 0), 0); }, 1.5,
       1e-6, "9 V / 6 Ω; the wire adds 1 µΩ"},
      {"Series-parallel: 12 Ω branch", [] { return current(lab::test::run_for(series_parallel(), 0), 2); }, 0.375, 1e-6,
       "a quarter of 1.5 A"},
      {"Series-parallel: 4 Ω branch", [] { return current(lab::test::run_for(series_parallel(), 0), 3); }, 1.125, 1e-6,
       "three quarters of 1.5 A"},
      {"LED forward: current", [] { return current(lab::test::run_for(led_circuit(220), 0), 2); }, (5 - 1.8) / 221,
       1e-7, "the conducting LED is 1.8 V behind 1 Ω"},
      {"LED forward: not overloaded",
       [] { return double(circuit_frame(lab::test::run_for(led_circuit(220), 0))->overloaded.size()); }, 0, 0,
       "14.5 mA is under 30 mA"},
      {"LED reversed: leak current", [] { return current(lab::test::run_for(led_turned(220), 0), 2); }, -5e-9, 1e-12,
       "off is 1 nS: the whole -5 V across it"},
      {"LED at 51 Ω: overloaded",
       [] {
         auto frame = circuit_frame(lab::test::run_for(led_circuit(50), 0));
         return frame->overloaded == std::vector<int>{2} ? 1.0 : 0.0;
       },
       1, 0, "3.2 V / 51 Ω = 63 mA is over 30 mA"},
      {"RC charging at t = RC", [] { return voltage(lab::test::run_for(rc_charging(), 2.0), 2); },
       v0 * (1 - std::exp(-1.0)), 1e-4,
       "the first backward-Euler step errs by µV; a lost 1 ms step would move it 1.8 mV"},
      {"RC discharging through a switch, RC after closing", [] { return voltage(rc_discharge_run(), 0); },
       v0 * std::exp(-1.0), 1e-4, "as for charging"},
      {"RL at t = 0: the coil is open", [] { return current(lab::test::run_for(rl(), 0), 2); }, 0, 1e-8,
       "only the 1 nS leaks conduct"},
      {"RL at t = L/R", [] { return current(lab::test::run_for(rl(), 0.2), 2); }, 0.6 * (1 - std::exp(-1.0)), 1e-4,
       "as for RC: µA from the first backward-Euler step"},
      {"LC period over ten periods",
       [] {
         auto zeros = upward_zeros(lab::test::run_for(lc(), 23.0), 0);
         return zeros.size() >= 11 ? (zeros[10] - zeros[0]) / 10 : 0.0;
       },
       2 * std::numbers::pi * std::sqrt(0.1), 1e-4,
       "trapezoidal phase error (ωh)²/12 ~ 1e-6; crossings interpolated between 2 ms samples"},
      {"LC energy never grows", [] { return lc_energy_change(lab::test::run_for(lc(), 23.0), true); }, 0, 1e-12,
       "the trapezoidal rule keeps ½CV² + ½LI² exactly; the 1 nS leaks only lose"},
      {"LC energy after eleven periods", [] { return lc_energy_change(lab::test::run_for(lc(), 23.0), false); }, 0,
       5e-5,
       "the four backward-Euler steps of the start each keep 1 - (ωh)² = 1 - 1e-5 of it at most; then the "
       "1 nS leaks drain 0.1 F with a time constant of 1e8 s"},
      {"AC: V_rms of the resistor",
       [] { return reading(lab::test::run_for(ac_resistor(), 5.0), 1, "Effective Voltage V_rms"); },
       v0 / std::sqrt(2.0), 1e-6,
       "1 ms samples sum sin² exactly over whole periods; one sample more or less errs by 1e-3"},
      {"AC: mean power of the resistor",
       [] { return reading(lab::test::run_for(ac_resistor(), 5.0), 1, "Mean Power P̄"); }, v0 * v0 / (2 * 100), 1e-7,
       "as above"},
      {"Battery on a capacitor: current from the first frame on",
       [] { return largest_size(per_frame(battery_on_capacitor(), 2, false, 0, 10)); }, 0, 1e-6,
       "backward-Euler steps take the jump in the first milliseconds; then no current flows but the leaks' nA"},
      {"Battery on a capacitor: the current keeps its sign from frame to frame",
       [] { return sign_changes(per_frame(battery_on_capacitor(), 2, false, 0, 10), 1e-6); }, 0, 0,
       "the trapezoidal rule alone flipped it between ±597 A; below a microampere (0.0000 A in the readings) "
       "the nanoamperes of the leaks decide the sign"},
      {"RL switch opened: coil current from the next frame on",
       [] { return largest_size(per_frame(rl_switched(), 3, false, 1 + 1.0 / 120, 6, 1, 1)); }, 0, 1e-6,
       "the coil's current is cut off; only the 1 nS leaks conduct"},
      {"RL switch opened: the coil's voltage keeps its sign from frame to frame",
       [] { return sign_changes(per_frame(rl_switched(), 3, true, 1, 6, 1, 1), 1e-6); }, 0, 0,
       "the trapezoidal rule alone swung it by ±1.19 kV every frame"},
      {"RL switch opened: coil voltage from the next frame on",
       [] { return largest_size(per_frame(rl_switched(), 3, true, 1 + 1.0 / 120, 6, 1, 1)); }, 0, 1e-3,
       "the -1.2 kV of the cut-off lasts one step"},
      {"Switch opened mid-run: voltage jump",
       [] {
         Toggled t = toggled_mid_run();
         return t.after - t.before;
       },
       0, 1e-6, "charge is carried over; only the 1 nS leaks act at the rebuild"},
      {"Switch opened mid-run: held a second later",
       [] {
         Toggled t = toggled_mid_run();
         return t.later - t.before;
       },
       0, 1e-4, "the 1 nS leaks discharge 2 mF with a time constant of 2e6 s"},
  };
}

}  // namespace lab::test::textbook
