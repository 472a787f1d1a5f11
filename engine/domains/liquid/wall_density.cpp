/*
 * Lets the surfaces of moving obstacles add density to a particle and push it away.
 * find_moving_walls runs once before the sweep; then gather_walls fills L.walls for one particle
 * and push_from_walls reads it, which must happen before the next particle overwrites the list.
 */
#include "domains/liquid/wall_density.h"

#include <algorithm>

#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

void find_moving_walls(ParticleLiquid& L) {
  L.moving.clear();
  L.walls.clear();
  L.movingReach = Box{};
  for (std::size_t k = 0; k < L.obstacles.size(); ++k) {
    const Obstacle& o = L.obstacles[k];
    if (!o.isMoving) continue;
    L.moving.push_back(std::uint32_t(k));
    L.movingReach.add(o.reachBox.minX, o.reachBox.minY);
    L.movingReach.add(o.reachBox.maxX, o.reachBox.maxY);
  }
}

WallDensity gather_walls(ParticleLiquid& L, std::size_t i) {
  WallDensity added;
  L.walls.clear();
  const Vec p{L.x[i], L.y[i]};
  if (!L.movingReach.strictly_contains(p.x, p.y)) return added;
  for (const std::uint32_t k : L.moving) {
    const Obstacle& o = L.obstacles[k];
    if (!o.reachBox.strictly_contains(p.x, p.y)) continue;
    const Surface s = surface_at(o, p);
    if (!(s.distance < L.res.H)) continue;
    // Inside a body the distance is negative and is read as 0, as if the particle touched the
    // surface.
    const GhostValues g = L.ghost.at(std::max(s.distance, 0.0));
    added.density += g.density;
    added.nearDensity += g.nearDensity;
    L.walls.push_back({k, g.push, g.nearPush, s.normal});
  }
  return added;
}

Vec push_from_walls(ParticleLiquid& L, std::size_t i, double pressure, double nearPressure) {
  Vec moved;
  const Material& m = kMaterials[L.mat[i]];
  const double mass = particle_mass(L.mat[i], L.res.S);
  for (const ParticleLiquid::WallContact& w : L.walls) {
    // Negative pressure is cut to 0, so cohesion does not pull a particle onto a body.
    const double d = L.res.H * (std::max(pressure, 0.0) * w.push + nearPressure * w.nearPush) / 4;
    moved.x += w.normal.x * d;
    moved.y += w.normal.y * d;
    if (m.liquid) continue;
    // A shift of d within dt is a velocity of d / dt, hence this impulse; the body takes its
    // opposite.
    const double j = mass * d / L.res.dt;
    add_contact(L.obstacles[w.obstacle], {L.x[i], L.y[i]}, {-w.normal.x * j, -w.normal.y * j}, mass);
  }
  return moved;
}

}  // namespace lab::liquid
