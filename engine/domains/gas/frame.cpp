/*
 * Turns gas states into drawable frames, and frames into JSON. With a state, positions are copied,
 * speeds become warmth, and pressure and volume come from the measures; without one, only the
 * start height and temperature are filled in.
 */
#include "domains/gas/frame.h"

#include <algorithm>
#include <cmath>

#include "core/json/number_format.h"
#include "core/json/writer.h"
#include "domains/gas/measures.h"

namespace lab::gas {

namespace {

double finite_or_zero(double v) { return std::isfinite(v) ? v : 0; }

std::string floats_json(const std::vector<float>& values) {
  return json_array(values, [](float v) { return format_f32(v); });
}

}  // namespace

GasFrame gas_frame(const GasState& s) {
  GasFrame f;
  // At this speed or above a molecule shows full warmth; at half of it, heat is 0.5. The 1 K floor
  // inside most_probable_speed keeps the divisor above zero for a motionless gas.
  const double scale = 2 * most_probable_speed(s);
  const std::size_t n = s.x.size();
  f.x.reserve(n);
  f.y.reserve(n);
  f.heat.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    f.x.push_back(static_cast<float>(s.x[i]));
    f.y.push_back(static_cast<float>(s.y[i]));
    const double heat = std::sqrt(s.vx[i] * s.vx[i] + s.vy[i] * s.vy[i]) / scale;
    // A NaN heat fails the comparison and becomes 1, so no NaN reaches the array.
    f.heat.push_back(static_cast<float>(heat < 1 ? std::max(heat, 0.0) : 1.0));
  }
  f.lid = finite_or_zero(s.lidHeight);
  f.temperature = finite_or_zero(s.measuredTemperature);
  f.pressure = finite_or_zero(measured_pressure(s));
  f.volume = finite_or_zero(volume(s));
  return f;
}

GasFrame gas_frame_without_state(const GasContainer& c) {
  GasFrame f;
  f.lid = c.startHeight;
  f.temperature = c.startTemperature;
  return f;
}

std::string gas_frames_json(const std::vector<GasFrame>& frames) {
  return json_array(frames, [](const GasFrame& f) {
    return JsonObject()
        .raw("x", floats_json(f.x))
        .raw("y", floats_json(f.y))
        .raw("heat", floats_json(f.heat))
        .f64("lid", f.lid)
        .f64("temperature", f.temperature)
        .f64("pressure", f.pressure)
        .f64("volume", f.volume)
        .str();
  });
}

}  // namespace lab::gas
