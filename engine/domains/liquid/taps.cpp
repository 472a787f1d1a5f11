/*
 * Turns the flow of each open tap into whole rows of new particles. pour_taps adds up the length
 * let out and checks the capacity and the remaining count, then leaves the placing to pour_row.
 */
#include "domains/liquid/taps.h"

#include <algorithm>
#include <cmath>

#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

namespace {

// One row of `count` particles across the mouth, as many as fit.
void pour_row(ParticleLiquid& L, const Tap& t, int count) {
  const double S = L.res.S;
  const double c = std::cos(t.angle), s = std::sin(t.angle);
  for (int k = 0; k < count; ++k) {
    // Centres the row on the mouth: 4 particles sit at -1.5, -0.5, 0.5 and 1.5 spacings.
    const double o = S * (k - (count - 1) / 2.0);
    if (!add_particle(L, t.position.x - s * o, t.position.y + c * o, t.speed * c, t.speed * s, t.material)) return;
    L.gridReady = false;
  }
}

}  // namespace

void pour_taps(ParticleLiquid& L) {
  const double S = L.res.S;
  for (Tap& t : L.taps) {
    if (!t.isOn) continue;
    t.poured += t.speed * L.res.dt;
    // A fast tap can owe several rows in one step; the remainder carries over to the next.
    while (t.poured >= S) {
      t.poured -= S;
      if (L.n >= L.capacity()) {
        t.isOn = false;
        t.closedFull = true;
        break;
      }
      const int count = std::max(1, static_cast<int>(std::round(t.width / S)));
      if (t.left) {
        if (*t.left <= 0) {
          t.isOn = false;
          break;
        }
        *t.left -= count;
      }
      pour_row(L, t, count);
    }
  }
}

void switch_taps(ParticleLiquid& L, const UniqueID& id, bool on) {
  for (Tap& t : L.taps) {
    if (t.id != id) continue;
    t.isOn = on;
    t.closedFull = false;
  }
}

}  // namespace lab::liquid
