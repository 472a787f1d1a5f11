/*
 * Resolves particle contacts one at a time in index order, testing exact surfaces only for bodies
 * whose box, widened by PR, holds the particle. A particle touching two bodies meets the second
 * from where the first left it. Velocity is carried as x minus px, so moving px is what changes
 * it, and the opposite impulse goes to the body through add_contact.
 */
#include "domains/liquid/collisions.h"

#include <algorithm>
#include <cmath>

#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

namespace {

void collide(ParticleLiquid& L, std::size_t i, Obstacle& o, double keep, double mass) {
  const double PR = L.res.PR, dt = L.res.dt;
  Vec p{L.x[i], L.y[i]};
  Surface s = surface_at(o, p);
  if (!(s.distance < PR)) return;
  const Vec before{p.x - L.px[i], p.y - L.py[i]};
  // After one push a bent surface or another side may still be too near, so the distance is
  // measured again, for at most three pushes.
  for (int k = 0; k < 3 && s.distance < PR; ++k) {
    p.x += s.normal.x * (PR - s.distance);
    p.y += s.normal.y * (PR - s.distance);
    s = surface_at(o, p);
  }
  const Vec n = s.normal;
  const Vec vo = velocity_at(o, p);
  const Vec r{p.x - L.px[i] - vo.x * dt, p.y - L.py[i] - vo.y * dt};
  const double rn = r.x * n.x + r.y * n.y;
  const Vec rt{r.x - n.x * rn, r.y - n.y * rn};
  const double away = std::max(rn, 0.0);
  L.x[i] = p.x;
  L.y[i] = p.y;
  // An approach has rn < 0, so away is 0 and that motion is dropped, while a separating one
  // survives in full.
  L.px[i] = p.x - (keep * rt.x + vo.x * dt + n.x * away);
  L.py[i] = p.y - (keep * rt.y + vo.y * dt + n.y * away);
  if (!o.takesImpulses) return;
  Vec J;
  if (kMaterials[L.mat[i]].liquid) {
    const double approach = std::max(-mass * (n.x * (L.vx[i] - vo.x) + n.y * (L.vy[i] - vo.y)), 0.0);
    const double slide = mass * (keep - 1) / dt;
    J = {n.x * approach + slide * rt.x, n.y * approach + slide * rt.y};
  } else {
    const Vec after{L.x[i] - L.px[i], L.y[i] - L.py[i]};
    J = {mass * (after.x - before.x) / dt, mass * (after.y - before.y) / dt};
  }
  add_contact(o, p, {-J.x, -J.y}, mass);
}

}  // namespace

void collide_with_bodies(ParticleLiquid& L) {
  if (L.obstacles.empty()) return;
  const double PR = L.res.PR;
  double keep[kMaterialCount], mass[kMaterialCount];
  for (int a = 0; a < kMaterialCount; ++a) {
    // Friction is a loss per 1/240 s: 0.1 at dt = 1/120 keeps 0.9² = 0.81.
    keep[a] = std::pow(1 - kMaterials[a].friction, 240 * L.res.dt);
    mass[a] = particle_mass(std::uint8_t(a), L.res.S);
  }
  for (std::size_t i = 0; i < std::size_t(L.n); ++i) {
    const std::uint8_t a = L.mat[i];
    for (Obstacle& o : L.obstacles) {
      const Box& b = o.box;
      const double x = L.x[i], y = L.y[i];
      if (!(x > b.minX - PR && x < b.maxX + PR && y > b.minY - PR && y < b.maxY + PR)) continue;
      collide(L, i, o, keep[a], mass[a]);
    }
  }
}

}  // namespace lab::liquid
