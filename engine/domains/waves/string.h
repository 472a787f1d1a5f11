#pragma once
// A stretched string integrated by finite differences: 301 points over its
// length, a time step at Courant number 1, the left end driven and the
// right end fixed, free or non-reflecting.
#include <vector>

#include "core/scene/wave_object.h"
#include "domains/waves/probe_trace.h"

namespace lab::waves {

inline constexpr int kStringSegments = 300;

struct WaveStringState {
  WaveString setup;
  double time = 0;
  std::vector<double> y;         // kStringSegments + 1 displacements
  std::vector<double> previous;  // the time level before
  double dx = 0;
  double dt = 0;
  ProbeTrace probeTrace;
};

// At rest at time 0.
WaveStringState build_string(const WaveString& setup);

// One time step, and the probe's entry when the string has a probe.
void step_string(WaveStringState& s);

// The displacement at `x` metres from the left end (clamped to the string),
// interpolated between the neighbouring points.
double string_height_at(const WaveStringState& s, double x);

}  // namespace lab::waves
