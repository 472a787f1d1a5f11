/*
 * Handles sand in two kinds of pass: pair functions that exchange velocity or push positions, and
 * sweeps over the particles that shorten or cancel the step's displacement, x minus px. The drag
 * pass leaves its (1 - q) sums in inSand, and seepage later reads them.
 */
#include "domains/liquid/granular.h"

#include <algorithm>
#include <cmath>

#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

void drag_sand_and_liquid(ParticleLiquid& L, std::size_t i, std::size_t j, double q) {
  const Material& a = kMaterials[L.mat[i]];
  const Material& b = kMaterials[L.mat[j]];
  // Weighting by the other's density balances the momentum: with densities 1600 and 1000, f is
  // about 0.385, so the lighter side changes more.
  const double f = b.density / (a.density + b.density);
  const double c = std::min((1 - q) * L.res.dt * std::max(a.drag, b.drag), 0.5);
  const double dx = c * (L.vx[j] - L.vx[i]), dy = c * (L.vy[j] - L.vy[i]);
  L.vx[i] += f * dx;
  L.vy[i] += f * dy;
  L.vx[j] -= (1 - f) * dx;
  L.vy[j] -= (1 - f) * dy;
  const std::size_t grain = a.grain > 0 ? i : j, drop = a.grain > 0 ? j : i;
  L.wet[grain] = 1;
  L.inSand[drop] += 1 - q;
}

void push_grains(ParticleLiquid& L, std::size_t i, std::size_t j, double r, double nx, double ny, double& ax,
                 double& ay) {
  const double S = L.res.S;
  // For S = 0.05 and r = 0.03 delta is 0.01; each grain moves 0.005, closing half the overlap.
  const double delta = (S - r) / 2;
  L.x[j] += nx * delta / 2;
  L.y[j] += ny * delta / 2;
  ax -= nx * delta / 2;
  ay -= ny * delta / 2;
  // The slip of j past i along the contact since the step began.
  const double tx = -ny, ty = nx;
  const double slip = tx * ((L.x[j] - L.px[j]) - (L.x[i] + ax - L.px[i])) +
                      ty * ((L.y[j] - L.py[j]) - (L.y[i] + ay - L.py[i]));
  // Each grain takes half, so together they cancel at most the whole slip and never reverse it.
  const double held = std::min(kMaterials[L.mat[i]].grain * delta, std::fabs(slip)) / 2;
  const double c = slip > 0 ? held : slip < 0 ? -held : 0;
  L.x[j] -= tx * c;
  L.y[j] -= ty * c;
  ax += tx * c;
  ay += ty * c;
}

void rest_grains(ParticleLiquid& L) {
  const double still = 0.08 * L.res.dt;
  const double stillSquared = still * still;
  for (std::size_t i = 0; i < std::size_t(L.n); ++i) {
    if (!granular(L.mat[i]) || L.contacts[i] < 3) continue;
    const double dx = L.x[i] - L.px[i], dy = L.y[i] - L.py[i];
    if (dx * dx + dy * dy < stillSquared) {
      L.x[i] = L.px[i];
      L.y[i] = L.py[i];
    }
  }
}

void seep_through_sand(ParticleLiquid& L) {
  const double rate = kMaterials[kSand].seep * L.res.dt;
  for (std::size_t i = 0; i < std::size_t(L.n); ++i) {
    if (!(L.inSand[i] > 0)) continue;
    // A rate of 2 with inSand 0.5 keeps half the displacement.
    const double keep = 1 / (1 + rate * L.inSand[i]);
    L.x[i] = L.px[i] + (L.x[i] - L.px[i]) * keep;
    L.y[i] = L.py[i] + (L.y[i] - L.py[i]) * keep;
  }
}

}  // namespace lab::liquid
