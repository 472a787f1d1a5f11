#pragma once
// Taps: each open tap pours a row of particles across its mouth whenever
// the liquid it let out since the last row reaches one spacing.
#include <cstdint>
#include <optional>

#include "core/scene/values.h"
#include "domains/liquid/geometry.h"

namespace lab::liquid {

struct ParticleLiquid;

struct Tap {
  UniqueID id;
  Vec position;  // the mouth
  double angle = 0;
  double speed = 0.1;  // at least 0.1 m/s
  double width = 0.01;  // at least 0.01 m
  std::uint8_t material = 0;
  bool isOn = false;
  std::optional<std::int64_t> left;  // particles still to pour; none: unlimited
  double poured = 0;  // length poured since the last row, m
  // The tap closed itself because the particle store was full.
  bool closedFull = false;
};

// Pours one liquid step from every open tap, in order. A tap whose `left`
// is used up closes; one that finds the store full closes too (with
// `closedFull`) instead of counting rows it cannot pour.
void pour_taps(ParticleLiquid& liquid);

// Opens or closes every tap with this id, keeping `left` and `poured`.
void switch_taps(ParticleLiquid& liquid, const UniqueID& id, bool on);

}  // namespace lab::liquid
