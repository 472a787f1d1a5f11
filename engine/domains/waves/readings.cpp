/*
 * Gathers what the detail panel shows for a wave object. wave_readings_json hands a photocell to
 * its own function and otherwise calls probe_readings, which looks up the runtime state and fills
 * rows through string_rows or tank_rows_of, then thins the trace with recent. Without a state or a
 * probe both rows and trace stay empty. The row functions dereference the probe unchecked, so the
 * test in probe_readings must come first.
 */
#include "domains/waves/readings.h"

#include <algorithm>
#include <cmath>

#include "core/json/number_format.h"
#include "core/json/writer.h"
#include "core/support/translate.h"
#include "domains/optics/photocell.h"
#include "domains/waves/wave_math.h"

namespace lab::waves {

namespace {

constexpr double kTraceShown = 4;         // s of trace sent
constexpr std::size_t kTracePoints = 600;  // about this many of them

// The name is translated, the unit is not.
void add_row(std::vector<ReadingRow>& rows, const char* name, double value, const char* unit, int digits) {
  rows.push_back({tr(name), std::isfinite(value) ? value : 0, unit, digits});
}

ProbeTrace recent(const ProbeTrace& trace, double now) {
  std::vector<TraceEntry> last;
  for (const TraceEntry& e : trace) {
    if (e.time >= now - kTraceShown) last.push_back(e);
  }
  // Too few entries to draw; the empty result makes wave_readings_json omit "trace".
  if (last.size() < 3) return {};
  // Whole-number division: 1300 entries give a step of 2 and 650 sent, while 1199 still give 1 and
  // are all sent.
  const std::size_t every = std::max<std::size_t>(1, last.size() / kTracePoints);
  ProbeTrace sent;
  for (std::size_t i = 0; i < last.size(); i += every) sent.push_back(last[i]);
  return sent;
}

void string_rows(std::vector<ReadingRow>& rows, const WaveStringState& s) {
  const WaveString& w = s.setup;
  // A probe set beyond either end is read at that end.
  const double x = std::clamp(*w.probe, 0.0, w.length);
  add_row(rows, "Point P: x", x, "m", 2);
  add_row(rows, "Displacement y", string_height_at(s, x), "m", 3);
  if (w.left != WaveString::Left::oscillator) return;
  const double f = floored(w.frequency);
  // w.speed / f is the wavelength: x = 0.5 at a wavelength of 2 lags by π/2, about 1.57 rad.
  const double behind = 2 * kPi * x / (w.speed / f);
  add_row(rows, "Behind the Source 2πx/λ", behind, "rad", 2);
  // Shown only once the wave has had time to reach x; before that the phase would be negative. At
  // x = 3 and speed 2 the row appears from 1.5 s on.
  if (x / floored(w.speed) <= s.time) add_row(rows, "Phase φ = 2π(t/T − x/λ)", 2 * kPi * f * s.time - behind, "rad", 2);
}

void tank_rows_of(std::vector<ReadingRow>& rows, const RippleTankState& s) {
  const RippleTank& t = s.setup;
  const Vector2 p = *t.probe;
  const auto sources = tank_point_sources(t);
  if (sources.size() == 2) {
    const double lambda = t.speed / floored(t.frequency);
    const auto distance = [&p](const std::array<double, 2>& q) {
      const double dx = p.x - q[0], dy = p.y - q[1];
      return std::sqrt(dx * dx + dy * dy);
    };
    const double r1 = distance(sources[0]);
    const double r2 = distance(sources[1]);
    add_row(rows, "r₁", r1, "m", 3);
    add_row(rows, "r₂", r2, "m", 3);
    add_row(rows, "(r₁ − r₂)/λ", (r1 - r2) / lambda, "", 2);
    // A path difference of one wavelength gives 1, of half a wavelength 0.
    add_row(rows, "A/2A₀ = |cos(π(r₁ − r₂)/λ)|", std::fabs(std::cos(kPi * (r1 - r2) / lambda)), "", 2);
  }
  double amplitude = 0;
  const double period = 1 / floored(t.frequency);
  const ProbeTrace& trace = s.probeTrace;
  // The amplitude stays 0 until the trace covers a full period, as a shorter stretch could miss
  // the peak. The period is counted back from the newest entry.
  if (!trace.empty() && trace.back().time - trace.front().time >= period) {
    for (const TraceEntry& e : trace) {
      if (e.time >= trace.back().time - period) amplitude = std::max(amplitude, std::fabs(e.value));
    }
  }
  add_row(rows, "Amplitude at P", amplitude, "", 3);
}

std::string trace_json(const ProbeTrace& trace) {
  return json_array(trace, [](const TraceEntry& e) {
    std::string pair = "[";
    append_f64(pair, e.time);
    pair.push_back(',');
    // JSON has no NaN or infinity, so such values are sent as 0.
    append_f64(pair, std::isfinite(e.value) ? e.value : 0);
    return pair + "]";
  });
}

}  // namespace

ProbeReadings probe_readings(const WaveObject& wave, const WaveRuntime& runtime) {
  ProbeReadings r;
  // The state pointer is tested before the probe; a string state without a probe falls through to
  // the tank lookup.
  if (const WaveStringState* s = runtime.string_state(wave); s && s->setup.probe) {
    string_rows(r.rows, *s);
    r.trace = recent(s->probeTrace, s->time);
  } else if (const RippleTankState* t = runtime.tank_state(wave); t && t->setup.probe) {
    tank_rows_of(r.rows, *t);
    r.trace = recent(t->probeTrace, t->time);
  }
  return r;
}

std::string wave_readings_json(const WaveObject& wave, const WaveRuntime& runtime) {
  if (const auto* cell = std::get_if<Photocell>(&wave.kind)) return photocell_readings_json(*cell);
  const ProbeReadings r = probe_readings(wave, runtime);
  JsonObject o;
  o.raw("rows", reading_rows_json(r.rows));
  if (!r.trace.empty()) o.raw("trace", trace_json(r.trace));
  return o.str();
}

}  // namespace lab::waves
