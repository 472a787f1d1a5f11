// The particle arrays: making them, adding to them, culling from them.
#include <algorithm>

#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

// Has to come before add_particle, which writes by index into the arrays sized here. The seed is
// reset with the counters, so the same placements afterwards repeat the same jitter.
void make_store(ParticleLiquid& L, const Resolution& res, Vec gravity, const Box& cullBox) {
  L.res = res;
  L.gravity = gravity;
  L.cullBox = cullBox;
  L.ghost = make_ghost_table(res.S, res.H, res.PR);
  L.rho0 = rest_density(res.S, res.H);
  // A negative count would turn into a huge unsigned size.
  const std::size_t cap = std::size_t(std::max(0, res.maxParticles));
  for (auto* a : {&L.x, &L.y, &L.px, &L.py, &L.vx, &L.vy, &L.inSand}) a->assign(cap, 0.0);
  for (auto* a : {&L.mat, &L.wet, &L.contacts}) a->assign(cap, 0);
  L.origin.assign(cap, 0);
  L.renumbered.assign(cap, 0);
  L.n = 0;
  L.time = 0;
  L.steps = 0;
  L.seed = 7;
  L.gridReady = false;
  reserve_grid(L.grid, res.maxParticles);
}

bool add_particle(ParticleLiquid& L, double x, double y, double vx, double vy, std::uint8_t material) {
  if (L.n >= L.capacity()) return false;
  const std::size_t i = std::size_t(L.n++);
  // The previous position starts equal to the current one, so a new particle shows no
  // displacement.
  L.x[i] = L.px[i] = x;
  L.y[i] = L.py[i] = y;
  L.vx[i] = vx;
  L.vy[i] = vy;
  L.mat[i] = material;
  L.wet[i] = 0;
  L.inSand[i] = 0;
  L.contacts[i] = 0;
  return true;
}

namespace {

// Each per-particle array has to be listed here; one left out would leave the removed particle's
// value with the one moved in.
void move_particle(ParticleLiquid& L, std::size_t to, std::size_t from) {
  for (auto* a : {&L.x, &L.y, &L.px, &L.py, &L.vx, &L.vy, &L.inSand}) (*a)[to] = (*a)[from];
  for (auto* a : {&L.mat, &L.wet, &L.contacts}) (*a)[to] = (*a)[from];
}

}  // namespace

void cull_particles(ParticleLiquid& L) {
  const Box& box = L.cullBox;
  bool any = false;
  for (int i = 0; i < L.n; ++i) L.origin[std::size_t(i)] = i;
  // Which particle each slot holds is followed in `origin`, so that the
  // springs are renumbered once at the end.
  for (int i = 0; i < L.n;) {
    const std::size_t k = std::size_t(i);
    if (box.strictly_contains(L.x[k], L.y[k])) {
      ++i;
      continue;
    }
    if (!any) {
      // Done only at the first removal, while L.n is still the old count, so every old index
      // starts out as gone.
      for (int m = 0; m < L.n; ++m) L.renumbered[std::size_t(m)] = -1;
      any = true;
    }
    const std::size_t last = std::size_t(L.n - 1);
    move_particle(L, k, last);
    // The slot is tested again, since the particle moved in may be outside too. With 1 and 4 of
    // five outside, slot 1 takes 4, then 3; `origin` ends as 0, 3, 2, so old 3 becomes 1.
    L.origin[k] = L.origin[last];
    --L.n;
  }
  if (!any) return;
  // The lists still hold the old indices, so the next step must not use them.
  L.gridReady = false;
  for (int i = 0; i < L.n; ++i) L.renumbered[std::size_t(L.origin[std::size_t(i)])] = i;
  auto gone = [&](const Spring& s) {
    return L.renumbered[std::size_t(s.i)] < 0 || L.renumbered[std::size_t(s.j)] < 0;
  };
  // Goes before the renumbering, because the test looks up old indices and a removed end has only
  // -1 to offer.
  L.springs.erase(std::remove_if(L.springs.begin(), L.springs.end(), gone), L.springs.end());
  for (Spring& s : L.springs) {
    s.i = L.renumbered[std::size_t(s.i)];
    s.j = L.renumbered[std::size_t(s.j)];
  }
}

}  // namespace lab::liquid
