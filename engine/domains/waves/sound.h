#pragma once
// The sound the page plays: a click for each impact of a moving body, and
// the steady tone of a wave source or of what a Doppler listener hears.
#include <optional>
#include <vector>

#include "core/scene/wave_object.h"
#include "core/world/snapshot.h"

namespace lab::waves {

struct Click {
  double volume = 0;  // 0…1
  double pitch = 0;   // Hz
};

// The impacts already made into clicks: per scene body, the time of its
// last reported impact.
struct ImpactCues {
  std::vector<std::optional<double>> reported;
};

// What the clicks of one snapshot need to know of the scene's units: the SI
// size of a scene unit of speed and of mass.
struct ClickUnits {
  double speed = 1;
  double mass = 1;
};

// Turns the new impacts of dynamic bodies in `snapshot` faster than
// 0.15 m/s into clicks at the back of `queue`, which keeps only its most
// recent entries (limits::kMaxQueuedClicks).
void queue_clicks(const PhysicsSnapshot& snapshot, ClickUnits units, ImpactCues& cues, std::vector<Click>& queue);

// What lab_sounds asks for.
enum class ToneTarget { none = 0, source = 1, listener = 2 };

// The tone of `wave` at world time t, in Hz: 440 for the source itself,
// 440·(heard / f) for what Doppler listener `listener` hears; none when the
// object gives no tone for the target or the pitch is outside 40…6000 Hz.
std::optional<double> tone_pitch(const WaveObject& wave, ToneTarget target, int listener, double t);

}  // namespace lab::waves
