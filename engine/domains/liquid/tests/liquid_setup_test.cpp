// Building the liquid: the constants of each resolution, the rest density
// and ghost table, blocks on their lattice, jelly springs, taps and the
// scenes that get no liquid at all.
#include <gtest/gtest.h>

#include <cmath>

#include "core/scene/document.h"
#include "core/world/build_world.h"
#include "domains/liquid/coupling.h"
#include "domains/liquid/taps.h"

namespace lab::liquid {
namespace {

LiquidModel block(LiquidModel::Material m, float cx, float cy, float w, float h, const char* id = "B") {
  LiquidModel l;
  l.id = id;
  l.material = m;
  l.center = {cx, cy};
  l.width = w;
  l.height = h;
  return l;
}

// A tap at the origin turned by -π/2, so it pours straight down and its mouth lies along x.
// Without a volume it never runs out.
LiquidModel tap(float width, float speed, std::optional<float> volume = std::nullopt) {
  LiquidModel l = block(LiquidModel::Material::water, 0, 0, width, 0.1f, "T");
  l.form = LiquidModel::Form::tap;
  l.angle = -1.5707964f;
  l.speed = speed;
  l.maxVolume = volume;
  return l;
}

// Keeps the world beside the coupling made from its adapter. The coupling is declared last and so
// destroyed first. liquid() needs a coupling, which a scene without liquids does not have.
struct Built {
  BuiltWorld world;
  std::unique_ptr<LiquidCoupling> coupling;
  ParticleLiquid& liquid() { return coupling->liquid; }
};

Built build(std::vector<LiquidModel> liquids, std::optional<LiquidResolution> resolution = LiquidResolution::normal) {
  SceneModel s = new_scene();
  s.liquids = std::move(liquids);
  s.liquidResolution = resolution;
  Built b{build_world(s), nullptr};
  b.coupling = make_liquid(*b.world.adapter);
  return b;
}

TEST(LiquidSetup, ResolutionsFixSpacingStepAndCapacity) {
  struct Case {
    std::optional<LiquidResolution> r;
    double S, dt;
    // Capacity times S² comes to about 8.75 m² at each resolution: 3500 · 0.05², 7143 · 0.035² and
    // 14000 · 0.025².
    int maxParticles;
  } cases[] = {{LiquidResolution::coarse, 0.05, 1.0 / 240, 3500},
               {LiquidResolution::normal, 0.035, 1.0 / 360, 7143},
               {LiquidResolution::fine, 0.025, 1.0 / 480, 14000},
               {std::nullopt, 0.035, 1.0 / 360, 7143}};
  for (const Case& c : cases) {
    const Resolution r = resolution_of(c.r);
    EXPECT_EQ(r.S, c.S);
    EXPECT_EQ(r.H, 2 * c.S);
    EXPECT_DOUBLE_EQ(r.PR, 0.44 * c.S);
    EXPECT_EQ(r.dt, c.dt);
    EXPECT_EQ(r.maxParticles, c.maxParticles);
  }
}

TEST(LiquidSetup, RestDensityAndGhostTable) {
  const Resolution r = resolution_of(LiquidResolution::normal);
  // On a square lattice with H = 2·S, the particle's four nearest neighbours have w = 1/2 and add
  // 4 · 1/4 = 1. The four diagonal ones lie at √2·S, so w = 1 - √2/2, and add about 0.343. Those
  // two steps away sit at H and add nothing.
  EXPECT_NEAR(rest_density(r.S, r.H), 1 + 4 * std::pow(1 - std::sqrt(2.0) / 2, 2), 1e-12);
  const GhostTable g = make_ghost_table(r.S, r.H, r.PR);
  // The 65 rows span the distances 0 to H in 64 steps, so the last row is a wall just out of
  // reach.
  EXPECT_EQ(g.rows[64].density, 0);
  // A nearer wall adds more; the lookup follows the rows between them.
  for (int i = 0; i < 63; ++i) EXPECT_GE(g.rows[std::size_t(i)].density, g.rows[std::size_t(i) + 1].density) << i;
  EXPECT_GT(g.rows[0].density, 0);
  EXPECT_DOUBLE_EQ(g.at(0).density, g.rows[0].density);
  const double halfway = (g.rows[10].density + g.rows[11].density) / 2;
  EXPECT_NEAR(g.at(r.H * 10.5 / 64).density, halfway, 1e-12);
  // The largest distance below H falls in the last interval, whose upper end is row 64;
  // gather_walls asks for distances right up to there.
  EXPECT_NEAR(g.at(std::nextafter(r.H, 0.0)).density, 0, 1e-6);
}

TEST(LiquidSetup, ABlockFillsItsLatticeRowByRow) {
  Built b = build({block(LiquidModel::Material::water, 0, 1, 1, 0.5f)});
  const ParticleLiquid& L = b.liquid();
  const double S = L.res.S;
  // 1 / 0.035 = 28.6 gives 29 columns and 0.5 / 0.035 = 14.3 gives 14 rows.
  ASSERT_EQ(L.n, 406);  // 14 rows of 29
  for (int i = 0; i < L.n; ++i) {
    const int row = i / 29, column = i % 29;
    // Lattice points start half a spacing inside the lower left corner (-0.5, 0.75); the tolerance
    // leaves room for the jitter.
    EXPECT_NEAR(L.x[std::size_t(i)], -0.5 + S * (column + 0.5), 0.02 * S) << i;
    EXPECT_NEAR(L.y[std::size_t(i)], 0.75 + S * (row + 0.5), 0.02 * S) << i;
    EXPECT_EQ(L.px[std::size_t(i)], L.x[std::size_t(i)]);
    EXPECT_EQ(L.vx[std::size_t(i)], 0);
  }
  // The jitter must be repeatable: the same scene gives exactly the same positions, hence the
  // comparison without a tolerance.
  Built again = build({block(LiquidModel::Material::water, 0, 1, 1, 0.5f)});
  EXPECT_EQ(again.liquid().x, L.x);
  EXPECT_EQ(again.liquid().y, L.y);
}

TEST(LiquidSetup, BlocksStopFillingAtTheCapacity) {
  // At a spacing of 0.05 this block would need 1000 · 1000 particles, far more than the store
  // holds.
  Built b = build({block(LiquidModel::Material::water, 0, 0, 50, 50)}, LiquidResolution::coarse);
  EXPECT_EQ(b.liquid().n, 3500);
}

TEST(LiquidSetup, JellyBlocksAreTiedToTheirLatticeNeighbours) {
  Built b = build({block(LiquidModel::Material::jelly, 0, 0, 0.15f, 0.1f)}, LiquidResolution::coarse);
  const ParticleLiquid& L = b.liquid();
  ASSERT_EQ(L.n, 6);  // two rows of three
  // Each pair closer than 0.8·H: 4 along the rows, 3 up, 4 diagonal.
  ASSERT_EQ(L.springs.size(), 11u);
  for (const Spring& s : L.springs) {
    // Springs only lead to the next particle or the next row, so the first index is the smaller
    // one.
    EXPECT_LT(s.i, s.j);
    EXPECT_NEAR(s.rest, std::hypot(L.x[std::size_t(s.j)] - L.x[std::size_t(s.i)], L.y[std::size_t(s.j)] - L.y[std::size_t(s.i)]),
                1e-15);
  }
  Built water = build({block(LiquidModel::Material::water, 0, 0, 0.15f, 0.1f)}, LiquidResolution::coarse);
  EXPECT_TRUE(water.liquid().springs.empty());
}

TEST(LiquidSetup, TapsAreClampedAndCountTheirVolume) {
  // The first tap is below the least speed and has a limited volume, the second is below the least
  // width, and the third is within both limits.
  Built b = build({tap(0.03f, 0.05f, 0.05f), tap(0.001f, 1), tap(0.2f, 2)}, LiquidResolution::coarse);
  const std::vector<Tap>& taps = b.liquid().taps;
  ASSERT_EQ(taps.size(), 3u);
  EXPECT_EQ(taps[0].speed, 0.1);
  EXPECT_EQ(taps[0].left, 20);  // round(0.05 / 0.05²)
  EXPECT_EQ(taps[1].width, 0.01);
  EXPECT_FALSE(taps[1].left);
  EXPECT_TRUE(taps[2].isOn);
}

TEST(LiquidSetup, NoLiquidWithoutLiquidsOrUnderAUnitScale) {
  EXPECT_EQ(build({}).coupling, nullptr);
  SceneModel s = new_scene();
  // This scene does have a liquid, so a null result can only come from the unit scale.
  s.liquids = {block(LiquidModel::Material::water, 0, 0, 1, 1)};
  s.worldSettings.unitScale = UnitScale{0.01, 1, 1};
  EXPECT_EQ(make_liquid(*build_world(s).adapter), nullptr);
}

// Particles poured in as many liquid steps.
int poured_after(Built& b, int steps) {
  // Only the taps run: nothing moves or culls the particles, so the count rises by exactly what
  // was poured.
  for (int k = 0; k < steps; ++k) pour_taps(b.liquid());
  return b.liquid().n;
}

TEST(LiquidTaps, RowsFollowTheOpening) {
  struct Case {
    float width;
    int perRow;
  } cases[] = {{0.03f, 1}, {0.2f, 4}, {0.125f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // 1 m/s at coarse: a row every 0.05 m, 12 rows in 0.625 s (150 steps).
    Built b = build({tap(c.width, 1)}, LiquidResolution::coarse);
    // 0.625 s at 1 m/s lets out 12.5 spacings; the spare half keeps rounding in the running sum
    // from changing the number of rows.
    EXPECT_EQ(poured_after(b, 150), 12 * c.perRow);
    // A row spans the mouth one spacing apart, each particle pouring down at the tap's speed.
    const ParticleLiquid& L = b.liquid();
    // New particles go to the end of the store, so the last perRow entries are the latest row,
    // still where it was poured.
    for (int k = 0; k < c.perRow; ++k) {
      const std::size_t i = std::size_t(L.n - c.perRow + k);
      EXPECT_NEAR(L.x[i], L.res.S * (k - (c.perRow - 1) / 2.0), 1e-6);
      EXPECT_NEAR(L.vy[i], -1, 1e-6);
    }
  }
}

TEST(LiquidTaps, ATapOfLimitedVolumeClosesWhenItHasRunOut) {
  Built b = build({tap(0.03f, 1, 0.05f)}, LiquidResolution::coarse);
  // 0.05 m² at 0.05² each is 20 particles, one per row, let out in about 240 steps. The tap closes
  // only when the next row finds none left, so the run goes on well past that.
  EXPECT_EQ(poured_after(b, 600), 20);
  EXPECT_FALSE(b.liquid().taps[0].isOn);
  EXPECT_FALSE(b.liquid().taps[0].closedFull);
}

TEST(LiquidTaps, ATapClosesAndSaysSoWhenTheStoreIsFull) {
  // The block comes first and takes the whole capacity, leaving the tap no room for even one row.
  Built b = build({block(LiquidModel::Material::water, 0, -30, 50, 50), tap(0.2f, 5)}, LiquidResolution::coarse);
  ParticleLiquid& L = b.liquid();
  ASSERT_EQ(L.n, 3500);
  // 5 m/s for 12 steps of 1/240 s is 0.25 m, enough for several rows, so the tap must have met the
  // full store.
  poured_after(b, 12);
  EXPECT_FALSE(L.taps[0].isOn);
  EXPECT_TRUE(L.taps[0].closedFull);
  const std::int64_t poured = L.n;
  // Opening the tap again clears the flag, but the store is still full: the next row due closes it
  // once more without adding a particle.
  switch_taps(L, "T", true);
  EXPECT_FALSE(L.taps[0].closedFull);
  poured_after(b, 12);
  EXPECT_EQ(L.n, poured);
  EXPECT_TRUE(L.taps[0].closedFull);
}

}  // namespace
}  // namespace lab::liquid
