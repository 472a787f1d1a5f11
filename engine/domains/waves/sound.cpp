/*
 * Turns impacts and wave sources into volumes and pitches. Clicks are appended to a queue, with
 * the caller's ImpactCues remembering between snapshots which impacts were handled, so the same
 * cues must be passed each time. Tones keep no state: they are computed from the wave object and
 * pass through audible, which carries over just the ratio of heard to own frequency.
 */
#include "domains/waves/sound.h"

#include <algorithm>
#include <cmath>

#include "core/support/limits.h"
#include "domains/waves/doppler.h"

namespace lab::waves {

namespace {

constexpr double kClickSpeed = 0.15;  // m/s an impact must exceed to be heard
constexpr double kLoudSpeed = 6;      // m/s of a click at full volume
constexpr double kSourcePitch = 440;  // Hz the source's own frequency sounds at
constexpr double kLowestPitch = 40;
constexpr double kHighestPitch = 6000;

// Heavier bodies sound lower: 1 kg gives 900 / 1.4, about 643 Hz. The 0.4 keeps the divisor above
// zero, and a massless body is clamped from 2250 to 1800 Hz.
double click_pitch(double massKg) {
  return std::clamp(900 / (std::sqrt(std::max(massKg, 0.0)) + 0.4), 180.0, 1800.0);
}

std::optional<double> audible(double own, double heard) {
  if (!(own > 0 && heard > 0)) return std::nullopt;
  // A 2 Hz source heard at 3 Hz sounds at 660 Hz. Pitches out of range are dropped, not clamped.
  const double pitch = kSourcePitch * (heard / own);
  if (!(pitch >= kLowestPitch && pitch <= kHighestPitch)) return std::nullopt;
  return pitch;
}

}  // namespace

void queue_clicks(const PhysicsSnapshot& snapshot, ClickUnits units, ImpactCues& cues, std::vector<Click>& queue) {
  for (const BodySnapshot& b : snapshot.bodies) {
    if (!b.dynamic || !b.lastImpact || b.index < 0) continue;
    if (std::size_t(b.index) >= cues.reported.size()) cues.reported.resize(std::size_t(b.index) + 1);
    std::optional<double>& reported = cues.reported[std::size_t(b.index)];
    // A snapshot can repeat a body's last impact, so its time tells whether it is new.
    if (reported && *reported == b.lastImpact->time) continue;
    // Recorded before the speed test, so an impact too soft to hear is not examined again.
    reported = b.lastImpact->time;
    const double speed = b.lastImpact->speed * units.speed;
    if (!(speed > kClickSpeed)) continue;
    queue.push_back({std::min(1.0, speed / kLoudSpeed), click_pitch(double(b.mass) * units.mass)});
  }
  if (queue.size() > limits::kMaxQueuedClicks) queue.erase(queue.begin(), queue.end() - limits::kMaxQueuedClicks);
}

std::optional<double> tone_pitch(const WaveObject& wave, ToneTarget target, int listener, double t) {
  if (const auto* s = std::get_if<WaveString>(&wave.kind)) {
    if (target != ToneTarget::source || s->left != WaveString::Left::oscillator) return std::nullopt;
    return audible(s->frequency, s->frequency);
  }
  if (const auto* tank = std::get_if<RippleTank>(&wave.kind)) {
    if (target != ToneTarget::source) return std::nullopt;
    return audible(tank->frequency, tank->frequency);
  }
  if (const auto* d = std::get_if<DopplerSetup>(&wave.kind)) {
    if (target == ToneTarget::source) return audible(d->frequency, d->frequency);
    // The range check must come before the listener is used as an index below.
    if (target != ToneTarget::listener || listener < 0 || listener > 1) return std::nullopt;
    const auto heard = heard_frequency(*d, t, doppler_listeners(*d)[std::size_t(listener)]);
    return heard ? audible(d->frequency, *heard) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace lab::waves
