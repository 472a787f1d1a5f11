#include "domains/instruments/meter_latches.h"

#include <algorithm>
#include <cmath>

#include "core/readouts/time_lookup.h"

namespace lab {

namespace {

constexpr double kSlopeSlack = 1e-9;

// Whether the value's slopes over the two intervals agree within a factor of
// 4, so that the parabola through the three frames follows the motion
// rather than overshooting a kink.
bool slopes_agree(double s1, double s2) {
  const double a = std::fabs(s1), b = std::fabs(s2);
  if (a <= kSlopeSlack && b <= kSlopeSlack) return true;
  if (s1 * s2 < 0) return false;
  return std::max(a, b) <= 4 * std::min(a, b) + kSlopeSlack;
}

// The value at t* between the previous frame and now: linear, or on the
// parabola through the earlier, previous and present frames.
std::optional<double> value_between(const MeterFrame* earlier, const MeterFrame& prev, const MeterFrame& now,
                                    double t) {
  if (!prev.value || !now.value || !(now.time > prev.time)) return now.value;
  const double t1 = prev.time, t2 = now.time, v1 = *prev.value, v2 = *now.value;
  const double s2 = (v2 - v1) / (t2 - t1);
  if (earlier && earlier->value && earlier->time < t1) {
    const double t0 = earlier->time, v0 = *earlier->value;
    const double s1 = (v1 - v0) / (t1 - t0);
    if (slopes_agree(s1, s2)) {
      // Lagrange's form through (t0, v0), (t1, v1), (t2, v2).
      return v0 * (t - t1) * (t - t2) / ((t0 - t1) * (t0 - t2)) + v1 * (t - t0) * (t - t2) / ((t1 - t0) * (t1 - t2)) +
             v2 * (t - t0) * (t - t1) / ((t2 - t0) * (t2 - t1));
    }
  }
  return v1 + s2 * (t - t1);
}

Catch catch_at(const MeterFrame* earlier, const MeterFrame* prev, const MeterFrame& now) {
  const bool crossed = prev && prev->margin && now.margin && (*prev->margin > 0) != (*now.margin > 0) &&
                       *prev->margin != 0 && *now.margin != 0 && now.time > prev->time;
  if (!crossed) return {now.time, now.value};
  const double f = std::clamp(*prev->margin / (*prev->margin - *now.margin), 0.0, 1.0);
  const double t = prev->time + (now.time - prev->time) * f;
  std::optional<double> value = value_between(earlier, *prev, now, t);
  if (value && !std::isfinite(*value)) value = now.value;
  return {t, value};
}

template <typename Map>
const typename Map::mapped_type* find_in(const Map& map, const UniqueID& id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

void MeterLatches::clear() {
  caught.clear();
  previous.clear();
  earlier.clear();
}

void MeterLatches::forget(const UniqueID& meter) {
  caught.erase(meter);
  previous.erase(meter);
  earlier.erase(meter);
}

const Catch* MeterLatches::shown(const UniqueID& meter, double t) const {
  const Catch* c = find_in(caught, meter);
  if (!c || (asRecorded && c->time > t + kTimeTolerance)) return nullptr;
  return c;
}

void latch_meter(MeterLatches& latches, const UniqueID& meter, double t, const MeterObservation& now) {
  if (latches.caught.count(meter)) return;
  const MeterFrame frame{t, now.margin, now.value};
  const MeterFrame* prev = find_in(latches.previous, meter);
  // A recording at the time already taken (the first one of a run) adds nothing.
  if (prev && !(t > prev->time)) return;
  if (now.holds) {
    latches.caught[meter] = catch_at(find_in(latches.earlier, meter), prev, frame);
    return;
  }
  if (prev) latches.earlier[meter] = *prev;
  latches.previous[meter] = frame;
}

}  // namespace lab
