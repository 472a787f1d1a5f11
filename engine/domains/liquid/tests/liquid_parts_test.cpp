// The pieces of a liquid step on hand-made particles: the neighbour lists,
// springs, culling, the level beside a body, and the kept frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/support/limits.h"
#include "domains/liquid/buoyancy.h"
#include "domains/liquid/history.h"
#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {
namespace {

ParticleLiquid store(LiquidResolution r = LiquidResolution::coarse, Box cull = {-1e6, -1e6, 1e6, 1e6}) {
  ParticleLiquid L;
  make_store(L, resolution_of(r), {0, -9.81}, cull);
  return L;
}

// Every pair within `reach`, found the slow way.
std::set<std::pair<int, int>> close_pairs(const ParticleLiquid& L, double reach) {
  std::set<std::pair<int, int>> pairs;
  for (int i = 0; i < L.n; ++i) {
    for (int j = 0; j < L.n; ++j) {
      const double dx = L.x[std::size_t(j)] - L.x[std::size_t(i)], dy = L.y[std::size_t(j)] - L.y[std::size_t(i)];
      if (i != j && dx * dx + dy * dy < reach * reach) pairs.insert({i, j});
    }
  }
  return pairs;
}

std::set<std::pair<int, int>> listed_pairs(const ParticleLiquid& L) {
  std::set<std::pair<int, int>> pairs;
  for (int i = 0; i < L.n; ++i) {
    for (int k = L.grid.nStart[std::size_t(i)]; k < L.grid.nStart[std::size_t(i) + 1]; ++k) {
      EXPECT_TRUE(pairs.insert({i, L.grid.nbr[std::size_t(k)]}).second) << "listed twice";
    }
  }
  return pairs;
}

TEST(LiquidNeighbours, ListsHoldThePairsWithinReach) {
  struct Case {
    const char* name;
    double spread;  // m between clusters
  } cases[] = {{"one heap", 0}, {"far apart: the grid folds", 5e4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleLiquid L = store();
    std::uint64_t seed = 3;
    auto u = [&seed] {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      return double(seed >> 11) * 0x1.0p-53;
    };
    for (int i = 0; i < 600; ++i) {
      const double cluster = double(i % 3) * c.spread;
      add_particle(L, cluster + 0.6 * u(), -cluster + 0.6 * u(), 0, 0, kWater);
    }
    build_neighbours(L.grid, L.x.data(), L.y.data(), L.n, L.res.H);
    EXPECT_LE(std::size_t(L.grid.cols) * std::size_t(L.grid.rows), limits::kMaxLiquidGridCells);
    // Cells of H hold every pair within H; the margin to 1.15·H is kept
    // where the 3 × 3 cells around a particle reach.
    const auto listed = listed_pairs(L), within = close_pairs(L, L.res.H), margin = close_pairs(L, 1.15 * L.res.H);
    EXPECT_TRUE(std::includes(listed.begin(), listed.end(), within.begin(), within.end()));
    EXPECT_TRUE(std::includes(margin.begin(), margin.end(), listed.begin(), listed.end()));
    EXPECT_GT(listed.size(), within.size());
  }
}

// 900 particles in one spot would list 809,100 neighbours; the lists stop at
// their cap, and the later particles of the step go without.
TEST(LiquidNeighbours, ACrushedHeapStopsAtTheListCap) {
  ParticleLiquid L = store();
  for (int i = 0; i < 900; ++i) add_particle(L, 1e-4 * (i % 30), 1e-4 * (i / 30), 0, 0, kWater);
  build_neighbours(L.grid, L.x.data(), L.y.data(), L.n, L.res.H);
  const std::size_t cap = limits::kMaxLiquidNeighboursPerParticle * std::size_t(L.capacity());
  EXPECT_EQ(std::size_t(L.grid.nStart[900]), cap);
  EXPECT_EQ(L.grid.nbr.size(), cap);
  EXPECT_EQ(L.grid.nStart[1], 899);
}

TEST(LiquidSprings, PullTowardsRestAndBreakPastThreeRestLengths) {
  ParticleLiquid L = store();
  add_particle(L, 0, 0, 0, 0, kJelly);
  add_particle(L, 0.1, 0, 0, 0, kJelly);
  add_particle(L, 0, 1, 0, 0, kJelly);
  add_particle(L, 0.16, 1, 0, 0, kJelly);
  L.springs = {{0, 1, 0.05}, {2, 3, 0.05}};
  relax_springs(L);
  // Stretched twice: 12 % of the stretch is taken up, half at each end.
  EXPECT_NEAR(L.x[1] - L.x[0], 0.1 - 0.05 * kMaterials[kJelly].spring, 1e-15);
  ASSERT_EQ(L.springs.size(), 1u);
  EXPECT_EQ(L.springs[0].i, 0);
  EXPECT_EQ(L.x[3], 0.16) << "a broken spring pulls no more";
}

TEST(LiquidCull, ParticlesOutsideGoAndTheirSpringsWithThem) {
  ParticleLiquid L = store(LiquidResolution::coarse, {-1, -1, 1, 1});
  for (double x : {0.0, 5.0, 0.2, 0.4, 7.0}) add_particle(L, x, 0, x, 0, kJelly);
  L.springs = {{0, 1, 0.1}, {0, 2, 0.1}, {2, 3, 0.1}, {3, 4, 0.1}};
  L.gridReady = true;
  cull_particles(L);
  ASSERT_EQ(L.n, 3);
  // Slot 1 took the last particle (gone too), then the one before it (0.4).
  EXPECT_EQ(L.x[1], 0.4);
  EXPECT_EQ(L.vx[1], 0.4);
  EXPECT_EQ(L.x[2], 0.2);
  ASSERT_EQ(L.springs.size(), 2u);
  EXPECT_EQ(L.springs[0].i, 0);
  EXPECT_EQ(L.springs[0].j, 2);
  EXPECT_EQ(L.springs[1].i, 2);
  EXPECT_EQ(L.springs[1].j, 1);
  EXPECT_FALSE(L.gridReady);
}

// A dynamic 0.4 × 0.4 box standing on y = 0 at x = 0.
Obstacle box_obstacle(const ParticleLiquid& L) {
  Obstacle o;
  o.id = "Box";
  Piece p;
  p.kind = Piece::Kind::polygon;
  p.count = 4;
  o.pieces = {p};
  o.points = {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}};
  o.normals = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  o.worldPoints.resize(4);
  o.worldNormals.resize(4);
  o.worldCenters.resize(1);
  o.isMoving = o.takesImpulses = true;
  o.position = o.centerOfMass = {0, 0.2};
  o.mass = 0.16;
  o.area = 0.16;
  place_pieces(o, L.res.H);
  return o;
}

// Water beside the box, `depth` deep, or out of its reach.
void water_beside(ParticleLiquid& L, double depth, double from) {
  for (double x = from; x < from + 0.8; x += L.res.S) {
    for (double y = L.res.S / 2; y < depth; y += L.res.S) {
      add_particle(L, -x, y, 0, 0, kWater);
      add_particle(L, x, y, 0, 0, kWater);
    }
  }
}

TEST(LiquidLevel, BodiesFloatOnTheLevelBesideThem) {
  ParticleLiquid L = store();
  L.obstacles.push_back(box_obstacle(L));
  water_beside(L, 0.2, 0.25);
  float_bodies(L);
  const Obstacle& o = L.obstacles[0];
  ASSERT_TRUE(o.level);
  EXPECT_NEAR(*o.level, 0.2, L.res.S / 2 + 1e-9);
  EXPECT_NEAR(o.submerged, *o.level / 0.4, 1e-9);
  EXPECT_NEAR(o.impulse.y, 9.81 * 0.4 * *o.level * L.res.dt, 1e-12);
}

// A body whose water drained away is no longer held up at the old level.
TEST(LiquidLevel, ALevelGoesWhenNoLiquidReachesTheBody) {
  ParticleLiquid L = store();
  L.obstacles.push_back(box_obstacle(L));
  L.obstacles[0].level = 0.2;
  L.obstacles[0].levelDensity = 1;
  water_beside(L, 0.2, 1.5);  // more than 1 m away
  add_particle(L, 0.3, 0.5, 0, 0, kWater);  // a drop above the box's bottom: not reaching it
  float_bodies(L);
  EXPECT_FALSE(L.obstacles[0].level);
  EXPECT_EQ(L.obstacles[0].submerged, 0);
  EXPECT_EQ(L.obstacles[0].impulse.y, 0);
}

LiquidFrame frame_of(std::size_t particles) {
  LiquidFrame f;
  f.positions.assign(2 * particles, 0.5f);
  f.kinds.assign(particles, 1);
  return f;
}

TEST(LiquidHistory, KeepsAtMostItsFramesAndBytesAndDropsTheOldestQuarter) {
  LiquidHistory h;
  const LiquidFrame small = frame_of(10);
  for (int k = 0; k <= 1500; ++k) h.append(k / 30.0, small);
  EXPECT_EQ(h.entries().size(), 1500u - 375u + 1u);
  EXPECT_DOUBLE_EQ(h.entries().front().time, 375 / 30.0);
  const LiquidFrame big = frame_of(1'000'000);  // 9 MB
  for (int k = 0; k < 12; ++k) h.append(100 + k, big);
  EXPECT_LE(h.bytes(), limits::kMaxLiquidHistoryBytes);
  EXPECT_EQ(h.entries().back().time, 111);
}

TEST(LiquidHistory, LooksFramesUpByTime) {
  LiquidHistory h;
  EXPECT_EQ(h.at(1), nullptr);
  for (int k = 1; k <= 3; ++k) h.append(k / 10.0, frame_of(std::size_t(k)));
  EXPECT_EQ(h.at(0.2)->kinds.size(), 2u);
  EXPECT_EQ(h.at(0.3 - 1e-10)->kinds.size(), 3u) << "within the tolerance";
  EXPECT_EQ(h.at(0.25)->kinds.size(), 2u);
  EXPECT_EQ(h.at(0.01)->kinds.size(), 1u) << "before the first: the first";
}

}  // namespace
}  // namespace lab::liquid
