/*
 * Works out fronts and heard frequency from the setup and a time alone, without stored state.
 * Front k leaves at k / f from where doppler_source_at puts the source at that moment;
 * doppler_fronts turns these emissions into circles, heard_frequency into arrival times at a
 * point. Both look at no more than kMaxDopplerFronts fronts, which bounds the work at high
 * frequencies.
 */
#include "domains/waves/doppler.h"

#include <cmath>
#include <limits>

#include "core/support/limits.h"
#include "domains/waves/wave_math.h"

namespace lab::waves {

namespace {

constexpr std::int64_t kMaxFrontIndex = std::int64_t(1) << 52;  // exact in a double

// Indices of the fronts emitted by time t (front k at k/f).
std::int64_t last_front(const DopplerSetup& s, double t) {
  // At f = 2 and t = 1.3 this is 2, so fronts 0 to 2 exist. Before time 0 it is −1, which leaves
  // the callers' loops empty.
  return floor_clamped(t * s.frequency, -1, kMaxFrontIndex);
}

}  // namespace

LocalPoint doppler_source_at(const DopplerSetup& s, double tau) {
  double along = 0;
  // With length 10 and speed 2, τ = 3 gives x = 1, and from τ = 5 on the source rests at x = 5.
  if (s.sourceSpeed > 0 && tau >= 0) along = std::min(s.length, s.sourceSpeed * tau);
  return {along - s.length / 2, 0};
}

std::vector<DopplerFront> doppler_fronts(const DopplerSetup& s, double t) {
  std::vector<DopplerFront> fronts;
  if (!(s.frequency > 0 && s.waveSpeed > 0)) return fronts;
  const double c = s.waveSpeed;
  const std::int64_t last = last_front(s, t);
  // With length 10, c = 5, f = 2 and t = 10 the window is 4 s, so first is 12 and last is 20.
  std::int64_t first = ceil_clamped(s.frequency * (t - (s.length + 2 * c) / c), 0, kMaxFrontIndex);
  first = std::max(first, last - (limits::kMaxDopplerFronts - 1));
  for (std::int64_t k = first; k <= last; ++k) {
    const double tau = double(k) / s.frequency;
    fronts.push_back({doppler_source_at(s, tau), c * (t - tau)});
  }
  return fronts;
}

std::array<LocalPoint, 2> doppler_listeners(const DopplerSetup& s) {
  std::array<std::array<double, 2>, 2> fromStart = {{{0.75 * s.length, s.listenerOffset},
                                                     {0.25 * s.length, s.listenerOffset}}};
  if (s.listenersFromStart && s.listenersFromStart->size() == 2) {
    fromStart = {(*s.listenersFromStart)[0], (*s.listenersFromStart)[1]};
  }
  // Shifts x from the track's start to its middle: 6 on a track of 8 becomes 2.
  return {LocalPoint{fromStart[0][0] - s.length / 2, fromStart[0][1]},
          LocalPoint{fromStart[1][0] - s.length / 2, fromStart[1][1]}};
}

std::optional<double> heard_frequency(const DopplerSetup& s, double t, LocalPoint at) {
  if (!(t > 0 && s.frequency > 0 && s.waveSpeed > 0)) return std::nullopt;
  const std::int64_t last = last_front(s, t);
  if (last < 0) return std::nullopt;
  // The two latest arrivals up to t, as a sort of all arrivals would end.
  double latest = -std::numeric_limits<double>::infinity();
  double before = latest;
  for (std::int64_t k = std::max<std::int64_t>(0, last - (limits::kMaxDopplerFronts - 1)); k <= last; ++k) {
    const double tau = double(k) / s.frequency;
    const LocalPoint p = doppler_source_at(s, tau);
    const double dx = at.x - p.x;
    const double arrival = tau + std::sqrt(at.y * at.y + dx * dx) / s.waveSpeed;
    if (!(arrival <= t)) continue;
    // A source faster than its waves makes later fronts arrive earlier, so arrivals are ranked by
    // time, not by k.
    if (arrival >= latest) {
      before = latest;
      latest = arrival;
    } else if (arrival > before) {
      before = arrival;
    }
  }
  const double gap = latest - before;
  // With one arrival the gap is infinite, with none it is NaN; both end here, as do arrivals that
  // practically coincide.
  if (!(gap > 1e-9) || !std::isfinite(gap)) return std::nullopt;
  return 1 / gap;
}

}  // namespace lab::waves
