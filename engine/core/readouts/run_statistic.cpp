#include "core/readouts/run_statistic.h"

#include <algorithm>
#include <cmath>

namespace lab {

namespace {

constexpr std::size_t kLeastPeriodSamples = 5;
constexpr double kLeastRise = 1e-9;  // of the range, for a maximum to count
constexpr double kFall = 0.2;        // of the range, between two accepted maxima

// Linear between the two samples around t; none outside the samples.
std::optional<double> value_at(const std::vector<TimedValue>& s, double t) {
  if (s.empty() || t < s.front().t || t > s.back().t) return std::nullopt;
  auto after = std::lower_bound(s.begin(), s.end(), t, [](const TimedValue& v, double x) { return v.t < x; });
  if (after == s.begin()) return after->value;
  const TimedValue& b = *after;
  const TimedValue& a = *(after - 1);
  if (!(b.t > a.t)) return b.value;
  return a.value + (b.value - a.value) * (t - a.t) / (b.t - a.t);
}

// The time of the maximum at sample i, refined by the parabola through its neighbours.
double refined_time(const std::vector<TimedValue>& s, std::size_t i) {
  const double h = (s[i + 1].t - s[i - 1].t) / 2;
  const double y0 = s[i - 1].value, y1 = s[i].value, y2 = s[i + 1].value;
  const double denominator = y0 - 2 * y1 + y2;
  if (denominator == 0) return s[i].t;
  return s[i].t + std::clamp(h * ((y0 - y2) / 2) / denominator, -h, h);
}

std::optional<double> period(const std::vector<TimedValue>& s) {
  if (s.size() < kLeastPeriodSamples) return std::nullopt;
  const auto [low, high] = std::minmax_element(s.begin(), s.end(),
                                               [](const TimedValue& a, const TimedValue& b) { return a.value < b.value; });
  const double range = high->value - low->value;
  if (!(range > 0)) return std::nullopt;
  std::vector<double> maxima;
  double lowestSince = s.front().value;  // since the last accepted maximum (or the start)
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    const double y = s[i].value;
    lowestSince = std::min(lowestSince, y);
    const bool peak = s[i - 1].value < y && y >= s[i + 1].value &&
                      y - std::min(s[i - 1].value, s[i + 1].value) > kLeastRise * range;
    if (!peak) continue;
    // Since the previous accepted maximum (or the start) the signal must have
    // been well below this one: ripples on a slope are not maxima.
    if (!(lowestSince <= y - kFall * range)) continue;
    maxima.push_back(refined_time(s, i));
    lowestSince = y;
  }
  if (maxima.size() < 2) return std::nullopt;
  return (maxima.back() - maxima.front()) / double(maxima.size() - 1);
}

}  // namespace

std::optional<double> run_statistic(const std::vector<TimedValue>& s, Statistic statistic, std::optional<double> time,
                                    std::optional<double> contact) {
  if (s.empty()) return std::nullopt;
  auto by_value = [](const TimedValue& a, const TimedValue& b) { return a.value < b.value; };
  switch (statistic) {
    case Statistic::maximum: return std::max_element(s.begin(), s.end(), by_value)->value;
    case Statistic::minimum: return std::min_element(s.begin(), s.end(), by_value)->value;
    case Statistic::valueAtTime: return time ? value_at(s, *time) : std::nullopt;
    case Statistic::atFirstContact: return contact ? value_at(s, *contact) : std::nullopt;
    case Statistic::firstContactTime: return contact;
    case Statistic::period: return period(s);
    case Statistic::final: return s.back().value;
  }
  return std::nullopt;
}

}  // namespace lab
