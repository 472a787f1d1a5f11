// Curves drawn on a body's graph beside its recorded series: the theory
// curve of the lab and a fit of the recorded points.
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/analysis/curve_fit.h"
#include "lab/theory_curves.h"
#include "core/readouts/quantities.h"
#include "lab/readouts/series.h"
#include "readouts_test_lab.h"

namespace lab {
namespace {

using test::body;
using test::circle;

constexpr double g = 9.81f;
constexpr int kPosY = 2, kSceneKE = 17;

SceneModel throw_up() {
  SceneModel s = test::empty_scene();
  s.bodies.push_back(body("ball", circle(0.1f), 0, 0));
  s.bodies.back().velocity = {1, 5};
  return s;
}

std::vector<FitPoint> pairs(const std::vector<double>& v, std::size_t skip) {
  std::vector<FitPoint> out;
  for (std::size_t i = skip; i + 1 < v.size(); i += 2) out.push_back({v[i], v[i + 1]});
  return out;
}

TEST(AnalysisCurves, TheTheoryCurveFollowsTheRecordedRun) {
  Lab lab = test::run(throw_up(), 120);
  const std::vector<FitPoint> theory = pairs(theory_curve(lab, 0, kTime, kPosY, 1), 0);
  ASSERT_EQ(theory.size(), 241u);  // every 1/240 s from 0 to 1 s
  EXPECT_EQ(theory.back().x, 1);
  EXPECT_NEAR(theory.back().y, 5 - g / 2, 1e-9);
  const std::vector<FitPoint> recorded = pairs(body_series(lab, 0, kTime, kPosY, 0), 1);
  ASSERT_EQ(recorded.size(), 121u);
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    // Samples every 1/120 s meet every other theory point; the solver's
    // Euler steps of h fall behind by g·h·t/2.
    const double t = recorded[i].x;
    EXPECT_NEAR(t, theory[2 * i].x, 1e-9);
    EXPECT_NEAR(recorded[i].y, theory[2 * i].y, g * t / 1920 + 1e-4) << t;
  }
}

TEST(AnalysisCurves, TheTheoryCurveEndsWhereTheRunStopped) {
  SceneModel s = throw_up();
  s.worldSettings.stopCondition = "t >= 0.5";
  Lab lab = test::run(s, 120);
  ASSERT_TRUE(lab.stopTime);
  const std::vector<double> v = theory_curve(lab, 0, kTime, kPosY, 2);
  ASSERT_FALSE(v.empty());
  EXPECT_NEAR(v[v.size() - 2], 0.5, 1.0 / 240);
  // Asking for more than the cached prediction covers makes it again.
  Lab fresh = test::applied(throw_up());
  theory_curve(fresh, 0, kTime, kPosY, 2);
  ASSERT_TRUE(fresh.theory[0]);
  EXPECT_NEAR(fresh.theory[0]->samples.back().t, 10, 1e-9);  // at least 10 s
  theory_curve(fresh, 0, kTime, kPosY, 20);
  EXPECT_NEAR(fresh.theory[0]->samples.back().t, 30, 1e-9);  // 1.5 × 20 s
  EXPECT_EQ(pairs(theory_curve(fresh, 0, kTime, kPosY, 20), 0).back().x, 20);
}

TEST(AnalysisCurves, NoTheoryCurve) {
  Lab lab = test::applied(throw_up());
  EXPECT_TRUE(theory_curve(lab, 0, kTime, kSceneKE, 1).empty());
  EXPECT_TRUE(theory_curve(lab, 0, kTime, kPosY, 0).empty());
  EXPECT_TRUE(theory_curve(lab, 0, kTime, 55, 1).empty());
  EXPECT_TRUE(theory_curve(lab, 1, kTime, kPosY, 1).empty());
  EXPECT_TRUE(theory_curve(lab, -1, kTime, kPosY, 1).empty());
  SceneModel charged = throw_up();
  charged.bodies[0].formulaForce = FormulaForce{"1", "0", "0"};
  Lab pushed = test::applied(charged);
  EXPECT_TRUE(theory_curve(pushed, 0, kTime, kPosY, 1).empty());
}

// A parabola through a projectile's recorded heights has c2 = −g/2.
TEST(AnalysisCurves, AParabolaThroughAProjectileRun) {
  Lab lab = test::run(throw_up(), 90);
  const auto fit = fit_curve(FitKind::parabola, pairs(body_series(lab, 0, kTime, kPosY, 0), 1));
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->parameters[2], -g / 2, 1e-3);
  EXPECT_NEAR(fit->parameters[1], 5, 0.01);
  EXPECT_GT(fit->rSquared, 0.99999);
}

}  // namespace
}  // namespace lab
