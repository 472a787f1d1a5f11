/*
 * Writes the wave objects of a frame as a JSON array. entry_json gives an object its origin, then
 * adds what its kind needs: a string's displacements come from the runtime's state, while Doppler
 * and photocell values are worked out from the time. Doppler points are computed in the object's
 * own axes and pass through Placement to reach the world.
 */
#include "lab/wave_frames.h"

#include <cmath>

#include "core/json/number_format.h"
#include "core/json/writer.h"
#include "domains/optics/photocell.h"
#include "domains/waves/doppler.h"
#include "domains/waves/runtime.h"

namespace lab {

using waves::DopplerFront;
using waves::LocalPoint;

namespace {

// A local point of the object in the world.
struct Placement {
  double cx, cy, cos, sin;
  explicit Placement(const WaveObject& w)
      : cx(w.center.x), cy(w.center.y), cos(std::cos(w.angle)), sin(std::sin(w.angle)) {}
  // Turns by the object's angle first, then shifts by its centre: at 90° with centre (2, 0), the
  // local point (1, 0) lands on (2, 1).
  LocalPoint world(LocalPoint p) const { return {cx + p.x * cos - p.y * sin, cy + p.x * sin + p.y * cos}; }
};

std::string numbers(std::initializer_list<double> values) {
  std::string out = "[";
  bool first = true;
  for (double v : values) {
    if (!first) out.push_back(',');
    first = false;
    // JSON has no NaN or infinity; writing 0 keeps the text valid and the list at its length.
    append_f64(out, std::isfinite(v) ? v : 0);
  }
  return out + "]";
}

void add_doppler(JsonObject& entry, const WaveObject& wave, const DopplerSetup& d, double time) {
  const Placement at(wave);
  const LocalPoint source = at.world(waves::doppler_source_at(d, time));
  entry.raw("source", numbers({source.x, source.y}));
  entry.raw("fronts", json_array(waves::doppler_fronts(d, time), [&at](const DopplerFront& f) {
    const LocalPoint c = at.world(f.center);
    return numbers({c.x, c.y, f.radius});
  }));
  std::string heard = "[";
  for (const LocalPoint& listener : waves::doppler_listeners(d)) {
    // The text starts as "[", so a length above 1 means that an entry has been written and a comma
    // is due.
    if (heard.size() > 1) heard.push_back(',');
    const auto f = waves::heard_frequency(d, time, listener);
    if (f) {
      append_f64(heard, *f);
    } else {
      heard += "null";  // the listener keeps its place in the list
    }
  }
  entry.raw("heard", heard + "]");
}

std::string entry_json(const WaveObject& wave, const waves::WaveRuntime& runtime, double time) {
  JsonObject entry;
  entry.raw("origin", pair_f32(wave.center.x, wave.center.y));
  if (const waves::WaveStringState* s = runtime.string_state(wave)) {
    entry.raw("string", json_array(s->y, [](double y) { return format_f64(std::isfinite(y) ? y : 0); }));
  } else if (const auto* d = std::get_if<DopplerSetup>(&wave.kind)) {
    add_doppler(entry, wave, *d, time);
  } else if (const auto* cell = std::get_if<Photocell>(&wave.kind)) {
    add_photocell_frame(entry, *cell, time);
  }
  return entry.str();
}

}  // namespace

std::string wave_frames_json(const std::vector<WaveObject>& objects, const waves::WaveRuntime& runtime, double time) {
  return json_array(objects, [&](const WaveObject& w) { return entry_json(w, runtime, time); });
}

}  // namespace lab
