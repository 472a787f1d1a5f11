/*
 * Condenses the liquid's state into a frame of compact arrays and estimates the memory such a
 * frame holds. Particles, scene liquids and obstacles each keep their own order, so an index in
 * the frame matches its source.
 */
#include "domains/liquid/frame.h"

#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

std::size_t LiquidFrame::bytes() const {
  std::size_t ids = 0;
  for (const auto& s : submerged) ids += sizeof s + s.first.capacity();
  return sizeof *this + positions.capacity() * sizeof(float) + kinds.capacity() + taps.capacity() + ids;
}

void fill_frame(const ParticleLiquid& L, const std::vector<LiquidModel>& liquids, LiquidFrame& frame) {
  const std::size_t n = std::size_t(L.n);
  frame.positions.resize(2 * n);
  frame.kinds.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    frame.positions[2 * i] = float(L.x[i]);
    frame.positions[2 * i + 1] = float(L.y[i]);
    const bool fast = L.vx[i] * L.vx[i] + L.vy[i] * L.vy[i] > 6;
    // A wet, fast particle of material 2 becomes 2 + 64 + 128 = 194; the parts stay separable
    // while material indices are below 64.
    frame.kinds[i] = std::uint8_t(L.mat[i] + (L.wet[i] ? 64 : 0) + (fast ? 128 : 0));
  }
  frame.spacing = L.res.S;
  frame.taps.assign(liquids.size(), kTapClosed);
  for (std::size_t k = 0; k < liquids.size(); ++k) {
    if (liquids[k].form != LiquidModel::Form::tap) continue;
    // Several taps may share an id: an open one settles the state at once, even after a full one
    // was seen.
    for (const Tap& t : L.taps) {
      if (t.id != liquids[k].id) continue;
      if (t.isOn) {
        frame.taps[k] = kTapOpen;
        break;
      }
      if (t.closedFull) frame.taps[k] = kTapClosedFull;
    }
  }
  frame.submerged.resize(L.obstacles.size());
  for (std::size_t k = 0; k < L.obstacles.size(); ++k) {
    frame.submerged[k].first = L.obstacles[k].id;
    frame.submerged[k].second = float(L.obstacles[k].submerged);
  }
}

}  // namespace lab::liquid
