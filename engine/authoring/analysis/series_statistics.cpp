/*
 * Reduces samples to one number by picking an extreme or the last one, by interpolating at a time,
 * or by measuring the spacing of maxima. series_statistic first copies the finite samples and
 * hands that copy to value_at_time or series_period when the statistic needs them. Both of those
 * rely on ascending times and do not sort.
 */
#include "authoring/analysis/series_statistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lab {

namespace {

// Times read back from a sample find the sample itself.
constexpr double kTimeTolerance = 0.000000001;

}  // namespace

std::optional<double> value_at_time(std::span<const TimedValue> s, double t) {
  if (s.empty() || !std::isfinite(t)) return std::nullopt;
  if (t < s.front().t - kTimeTolerance || t > s.back().t + kTimeTolerance) return std::nullopt;
  // Finds the first sample later than t, so a t equal to a sample's time gives that sample's
  // value, and among samples of equal time the last one is used.
  auto after = std::upper_bound(s.begin(), s.end(), t, [](double v, const TimedValue& x) { return v < x.t; });
  // Reached when t lies before the first sample but within the tolerance.
  if (after == s.begin()) return s.front().value;
  if (after == s.end()) return s.back().value;
  const TimedValue& a = *(after - 1);
  const TimedValue& b = *after;
  const double dt = b.t - a.t;
  if (!(dt > 0)) return a.value;
  return a.value + (b.value - a.value) * (t - a.t) / dt;
}

std::optional<double> series_period(std::span<const TimedValue> s) {
  if (s.size() < 5) return std::nullopt;
  const auto [lo, hi] =
      std::minmax_element(s.begin(), s.end(), [](const TimedValue& a, const TimedValue& b) { return a.value < b.value; });
  const double range = hi->value - lo->value;
  if (!(range > 0)) return std::nullopt;
  std::vector<double> maxima;
  // The lowest value since the last accepted maximum (or the start).
  double lowest = s.front().value;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    const double y0 = s[i - 1].value, y1 = s[i].value, y2 = s[i + 1].value;
    lowest = std::min(lowest, y1);
    // On a flat top the first sample counts, since only the left comparison is strict; the last
    // term drops bumps of rounding size.
    if (!(y0 < y1 && y1 >= y2 && y1 - std::min(y0, y2) > 1e-9 * range)) continue;
    // A ripple counts only when the signal fell well below it since the last
    // maximum that counted.
    if (!(y1 - lowest >= 0.2 * range)) continue;
    // The vertex of the parabola through the three samples places the maximum between them:
    // heights 0, 2, 1 give a curvature of −3 and an offset of h/6, towards the higher neighbour.
    const double h = (s[i + 1].t - s[i - 1].t) / 2;
    const double curvature = y0 - 2 * y1 + y2;
    double offset = curvature != 0 ? h * ((y0 - y2) / 2) / curvature : 0;
    offset = std::clamp(offset, -h, h);
    maxima.push_back(s[i].t + offset);
    lowest = y1;
  }
  if (maxima.size() < 2) return std::nullopt;
  // n maxima enclose n − 1 periods.
  return (maxima.back() - maxima.front()) / double(maxima.size() - 1);
}

std::optional<double> series_statistic(Statistic statistic, std::span<const TimedValue> samples,
                                       std::optional<double> time, std::optional<double> firstContact) {
  // A NaN would break the ordering that the searches below depend on.
  std::vector<TimedValue> s;
  s.reserve(samples.size());
  for (const TimedValue& v : samples) {
    if (std::isfinite(v.t) && std::isfinite(v.value)) s.push_back(v);
  }
  const auto by_value = [](const TimedValue& a, const TimedValue& b) { return a.value < b.value; };
  switch (statistic) {
    case Statistic::maximum:
      if (s.empty()) return std::nullopt;
      return std::max_element(s.begin(), s.end(), by_value)->value;
    case Statistic::minimum:
      if (s.empty()) return std::nullopt;
      return std::min_element(s.begin(), s.end(), by_value)->value;
    case Statistic::valueAtTime:
      if (!time) return std::nullopt;
      return value_at_time(s, *time);
    case Statistic::atFirstContact:
      if (!firstContact) return std::nullopt;
      return value_at_time(s, *firstContact);
    case Statistic::firstContactTime: return firstContact;
    case Statistic::period: return series_period(s);
    case Statistic::final:
      if (s.empty()) return std::nullopt;
      return s.back().value;
  }
  return std::nullopt;
}

}  // namespace lab
