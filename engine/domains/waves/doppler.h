#pragma once
// The Doppler set-up in closed form: a source moving along a track of
// length L (local x from −L/2 to +L/2) emits one front per period, and each
// of two listeners beside the track hears the rate at which fronts reach it.
#include <array>
#include <optional>
#include <vector>

#include "core/scene/wave_object.h"

namespace lab::waves {

struct LocalPoint {
  double x = 0;
  double y = 0;
};

struct DopplerFront {
  LocalPoint center;
  double radius = 0;
};

// Where the source is at time τ: it starts at the track's start, moves at
// the source speed and stops at its end.
LocalPoint doppler_source_at(const DopplerSetup& s, double tau);

// The fronts on the way at world time t, oldest first: those of the last
// L/c + 2 seconds, at most the most recent kMaxDopplerFronts. None while
// nothing propagates (a speed or frequency of zero or less).
std::vector<DopplerFront> doppler_fronts(const DopplerSetup& s, double t);

// The two listeners: `listenersFromStart` when it holds two points, else
// 0.75·L and 0.25·L along the track at the listener offset.
std::array<LocalPoint, 2> doppler_listeners(const DopplerSetup& s);

// The frequency a listener at `at` hears at time t: one over the gap
// between the last two fronts to reach it; none before two have.
std::optional<double> heard_frequency(const DopplerSetup& s, double t, LocalPoint at);

}  // namespace lab::waves
