/*
 * Turns a circuit run into frames, table rows and number series for display. Present values come
 * from the simulator's last solution, and effective values from its short trace. Frames at a past
 * time, the scope and the series read the run's long traces instead. Frame and row power is the
 * magnitude of voltage times current, except the mean power, which keeps its sign.
 */
#include "domains/circuit/readings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/json/number_format.h"
#include "core/json/writer.h"
#include "core/readouts/time_lookup.h"
#include "core/support/translate.h"

namespace lab {

namespace {

constexpr std::size_t kScopePoints = 600;
constexpr double kWindowTolerance = 1e-12;  // s

// JSON has no NaN or infinity, so such a value is written as 0; the reading rows use the same
// rule.
double finite(double v) { return std::isfinite(v) ? v : 0; }

std::string numbers(const std::vector<double>& values) {
  return json_array(values, [](double v) { return format_f64(finite(v)); });
}

// The slowest AC source's period, when there is one.
std::optional<double> ac_period(const std::vector<CircuitComponent>& parts) {
  // Infinity stands for "no source found yet". Sources with a zero or negative frequency are
  // skipped, so the division below gets a positive number. With sources at 2 Hz and 5 Hz the
  // result is 0.5 s.
  double lowest = std::numeric_limits<double>::infinity();
  for (const CircuitComponent& p : parts) {
    if (p.kind.type == CircuitPartType::acSource && p.kind.frequency > 0) lowest = std::min(lowest, p.kind.frequency);
  }
  if (!std::isfinite(lowest)) return std::nullopt;
  return 1 / lowest;
}

// Integrals over the window and the time they cover. Dividing by the span gives means; a span of 0
// means there was no whole period to measure, and callers must check it before dividing.
struct Window {
  double span = 0;
  double vv = 0;  // ∫V² dt
  double ii = 0;  // ∫I² dt
  double vi = 0;  // ∫V·I dt
};

// Trapezoid sums over the last whole periods of the trace.
Window whole_periods(const std::vector<CircuitSample>& trace, double period) {
  Window w;
  // Written as a negated comparison so that a NaN period is turned away too.
  if (trace.size() < 2 || !(period > 0)) return w;
  const double last = trace.back().time;
  const double periods = std::floor((last - trace.front().time) / period);
  if (!(periods >= 1)) return w;
  // A trace from 0.001 s to 0.45 s with a period of 0.2 s holds 2 whole periods, so the window
  // starts at 0.05 s. The tolerance keeps a sample that rounding has put just before that edge.
  const double start = last - periods * period - kWindowTolerance;
  const CircuitSample* previous = nullptr;
  for (const CircuitSample& s : trace) {
    if (s.time < start) continue;
    if (previous) {
      const double dt = s.time - previous->time;
      // The span adds up the intervals really used, so the means stay right when the first sample
      // inside the window lies a little after its start.
      w.span += dt;
      w.vv += 0.5 * dt * (previous->voltage * previous->voltage + s.voltage * s.voltage);
      w.ii += 0.5 * dt * (previous->current * previous->current + s.current * s.current);
      w.vi += 0.5 * dt * (previous->voltage * previous->current + s.voltage * s.current);
    }
    previous = &s;
  }
  return w;
}

// An axis set to none gives NaN, which keeps every sample a full pair in the series.
double sample_value(const CircuitSample& s, CircuitSeriesValue what) {
  switch (what) {
    case CircuitSeriesValue::time: return s.time;
    case CircuitSeriesValue::voltage: return s.voltage;
    case CircuitSeriesValue::current: return s.current;
    case CircuitSeriesValue::power: return std::fabs(s.voltage * s.current);
    case CircuitSeriesValue::none: break;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

std::optional<CircuitFrame> circuit_frame(const CircuitRun& run) {
  if (!run.simulator() || run.simulator()->parts().empty()) return std::nullopt;
  const CircuitSolution& s = run.simulator()->solution();
  const std::size_t n = run.simulator()->parts().size();
  CircuitFrame f;
  // Filled with zeros first, so a circuit without a solution still has one entry per part.
  f.current.assign(n, 0);
  f.voltage.assign(n, 0);
  f.power.assign(n, 0);
  if (!s.empty()) {
    f.current = s.current;
    f.voltage = s.voltage;
    for (std::size_t i = 0; i < n; ++i) f.power[i] = std::fabs(s.voltage[i] * s.current[i]);
  }
  f.shortCircuit = s.shortCircuit;
  f.overloaded = s.overloadedLEDs;
  return f;
}

std::optional<CircuitFrame> circuit_frame_at(const CircuitRun& run, double t) {
  if (!run.simulator() || run.simulator()->parts().empty()) return std::nullopt;
  const std::size_t n = run.simulator()->parts().size();
  CircuitFrame f;
  f.current.assign(n, 0);
  f.voltage.assign(n, 0);
  f.power.assign(n, 0);
  const auto timeOf = [](const auto& record) { return record.time; };
  // A part without a long trace, or with no sample yet at time t, keeps its zeros.
  for (std::size_t i = 0; i < n && i < run.traces().size(); ++i) {
    const CircuitSample* s = last_at_or_before(run.traces()[i], t, timeOf);
    if (!s) continue;
    f.current[i] = s->current;
    f.voltage[i] = s->voltage;
    f.power[i] = std::fabs(s->voltage * s->current);
  }
  if (const CircuitWarnings* w = last_at_or_before(run.warnings(), t, timeOf)) {
    f.shortCircuit = w->shortCircuit;
    f.overloaded = w->overloaded;
  }
  return f;
}

std::string encode_circuit_frame(const CircuitFrame& f) {
  return JsonObject()
      .raw("current", numbers(f.current))
      .raw("voltage", numbers(f.voltage))
      .raw("power", numbers(f.power))
      .boolean("shortCircuit", f.shortCircuit)
      .raw("overloaded", json_array(f.overloaded, [](int i) { return std::to_string(i); }))
      .str();
}

CircuitPartReadings circuit_part_readings(const CircuitRun& run, int index) {
  CircuitPartReadings r;
  // The sign is checked before the conversion below, where a negative index would become a huge
  // unsigned one.
  if (!run.simulator() || index < 0) return r;
  const CircuitSimulator& sim = *run.simulator();
  const std::size_t i = static_cast<std::size_t>(index);
  if (i >= sim.parts().size()) return r;
  const CircuitComponent& part = sim.parts()[i];
  auto row = [&r](const char* name, double value, const char* unit, int digits) {
    r.rows.push_back({tr(name), finite(value), unit, digits});
  };

  const CircuitSolution& s = sim.solution();
  const double v = s.empty() ? 0 : s.voltage[i];
  const double c = s.empty() ? 0 : s.current[i];
  row("Voltage V", std::fabs(v), "V", 3);
  row("Current I", std::fabs(c), "A", 4);
  row("Power P", std::fabs(v * c), "W", 3);
  if (auto period = ac_period(sim.parts())) {
    // The short trace spans at most about 4.5 s, so a source slower than roughly 0.22 Hz never
    // fills a whole period and these three rows stay away. With an AC source present they appear
    // for any kind of part.
    Window w = whole_periods(sim.trace()[i], *period);
    if (w.span > 0) {
      row("Effective Voltage V_rms", std::sqrt(w.vv / w.span), "V", 3);
      row("Effective Current I_rms", std::sqrt(w.ii / w.span), "A", 4);
      row("Mean Power P̄", w.vi / w.span, "W", 3);
    }
  }
  if (part.kind.type == CircuitPartType::capacitor) {
    // Read from the stored state and not from the solution: after a failed solve v is 0, while the
    // capacitor still holds its charge. The coil current below is read the same way.
    const double vc = sim.capacitor_voltage(i);
    row("Energy Stored", 0.5 * part.kind.capacitance * vc * vc, "J", 4);
  } else if (part.kind.type == CircuitPartType::inductor) {
    const double il = sim.inductor_current(i);
    row("Energy Stored", 0.5 * part.kind.inductance * il * il, "J", 4);
  }

  if (i < run.traces().size() && run.traces()[i].size() >= 3) {
    const std::vector<CircuitSample>& trace = run.traces()[i];
    // The division rounds down, so 600 is a rough aim and not a cap: 1199 samples give a stride of
    // 1 and all stay, while 5000 give a stride of 8 and 625 points.
    const std::size_t every = std::max<std::size_t>(1, trace.size() / kScopePoints);
    std::vector<std::array<double, 3>> scope;
    for (std::size_t k = 0; k < trace.size(); k += every)
      scope.push_back({trace[k].time, trace[k].voltage, trace[k].current});
    r.scope = std::move(scope);
  }
  return r;
}

// For a trace of 121 samples, from = 120 gives three numbers: 121 and the last pair. With from =
// 500 only the count 121 is returned.
std::vector<double> circuit_series(const CircuitRun& run, int index, CircuitSeriesValue x, CircuitSeriesValue y,
                                   int from) {
  if (index < 0 || static_cast<std::size_t>(index) >= run.traces().size()) return {0};
  const std::vector<CircuitSample>& trace = run.traces()[static_cast<std::size_t>(index)];
  const std::size_t count = trace.size();
  // Values of zero or less are handled before the cast, and the upper clamp keeps count - first
  // from wrapping below zero in the reserve.
  const std::size_t first = from <= 0 ? 0 : std::min(count, static_cast<std::size_t>(from));
  std::vector<double> out;
  out.reserve(1 + 2 * (count - first));
  out.push_back(static_cast<double>(count));
  for (std::size_t k = first; k < count; ++k) {
    out.push_back(sample_value(trace[k], x));
    out.push_back(sample_value(trace[k], y));
  }
  return out;
}

}  // namespace lab
