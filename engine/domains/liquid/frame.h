#pragma once
// What a snapshot keeps of the liquid for drawing and review: the particles
// as 32-bit positions and one kind byte each, the spacing, which taps are
// open, and how deep each body lies in the liquid.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/scene/model.h"

namespace lab::liquid {

struct ParticleLiquid;

// Per scene liquid, what its tap is doing.
enum TapState : std::uint8_t {
  kTapClosed = 0,
  kTapOpen = 1,
  // Closed by itself: the particle store was full.
  kTapClosedFull = 2,
};

struct LiquidFrame {
  std::vector<float> positions;  // x, y per particle in particle order
  // Material index, plus 64 for a wet grain, plus 128 when the particle's
  // speed squared passes 6 m²/s².
  std::vector<std::uint8_t> kinds;
  double spacing = 0;
  // Per scene liquid (in scene order): open when a tap of its id pours;
  // always closed for a block.
  std::vector<std::uint8_t> taps;
  std::vector<std::pair<UniqueID, float>> submerged;  // per body the liquid meets

  std::size_t bytes() const;
};

// Rewrites `frame` from the liquid's arrays, reusing its storage.
void fill_frame(const ParticleLiquid& liquid, const std::vector<LiquidModel>& liquids, LiquidFrame& frame);

}  // namespace lab::liquid
