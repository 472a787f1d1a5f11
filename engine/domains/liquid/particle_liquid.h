#pragma once
// The state of one particle liquid: its constants, the particles as flat
// arrays of fixed capacity (the first `n` in use), the springs of jelly in
// one pool, the taps, the bodies it meets and the neighbour search. Nothing
// here allocates while the liquid steps, except the neighbour buffers when
// they have to grow.
#include <cmath>
#include <cstdint>
#include <vector>

#include "domains/liquid/buoyancy.h"
#include "domains/liquid/geometry.h"
#include "domains/liquid/ghost_table.h"
#include "domains/liquid/materials.h"
#include "domains/liquid/neighbour_grid.h"
#include "domains/liquid/obstacles.h"
#include "domains/liquid/springs.h"
#include "domains/liquid/taps.h"

namespace lab::liquid {

struct ParticleLiquid {
  Resolution res;
  Vec gravity;
  Box cullBox;  // particles that leave it are removed
  GhostTable ghost;
  double rho0 = 0;  // rest density

  int n = 0;
  std::vector<double> x, y;    // position
  std::vector<double> px, py;  // position at the start of the step
  std::vector<double> vx, vy;
  // A liquid particle's sum of 1 − q over its sand neighbours this step.
  std::vector<double> inSand;
  std::vector<std::uint8_t> mat;       // material index
  std::vector<std::uint8_t> wet;       // a grain touched liquid this step
  std::vector<std::uint8_t> contacts;  // grain–grain contacts this step

  std::vector<Spring> springs;

  double time = 0;
  std::int64_t steps = 0;
  bool gridReady = false;  // the neighbour lists of the last step still hold
  std::uint64_t seed = 7;

  std::vector<Obstacle> obstacles;
  std::vector<Tap> taps;
  NeighbourGrid grid;

  // Per step scratch of fixed size: the cached pairs of one particle's
  // relaxation, the obstacle contacts of one particle, and the renumbering
  // of culled particles.
  struct Pair {
    std::int32_t j;
    double w, nx, ny;  // 1 − r/H and the direction from the particle to j
  };
  std::vector<Pair> pairs;
  struct WallContact {
    std::uint32_t obstacle;
    double push, nearPush;
    Vec normal;
  };
  std::vector<WallContact> walls;
  // The moving obstacles of this step and the union of their reach boxes:
  // a particle outside it has no wall to gather.
  std::vector<std::uint32_t> moving;
  Box movingReach;
  std::vector<std::int32_t> origin, renumbered;
  LevelColumns levels;

  int capacity() const { return res.maxParticles; }
};

// The distance of a pair from its square, and its inverse, to 32-bit
// precision: the directions and weights of a pair need no more (both
// particles of a pair take the same push, so momentum is kept exactly),
// and the roots and quotients of the hot loops cost half as much.
inline double pair_distance(double squared) { return std::sqrt(static_cast<float>(squared)); }
inline double inverse_distance(double r) { return 1.0f / static_cast<float>(r); }

// Empty arrays of the resolution's capacity, its ghost table and rest
// density, no particles.
void make_store(ParticleLiquid& liquid, const Resolution& res, Vec gravity, const Box& cullBox);

// Appends a particle at rest unless the store is full; false when it is.
bool add_particle(ParticleLiquid& liquid, double x, double y, double vx, double vy, std::uint8_t material);

// Removes every particle not strictly inside the cull box: the last one
// takes each removed one's place, springs of removed particles go, springs
// of moved ones are renumbered.
void cull_particles(ParticleLiquid& liquid);

}  // namespace lab::liquid
