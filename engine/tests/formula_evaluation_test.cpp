/*
 * Checks what compiled formulas evaluate to and which names they accept. A text is compiled
 * against a scope that lists body and variable names, then evaluated against a fake world with
 * settable values and a count of body reads. A name's position in the scope is the index the world
 * is asked for, which ties the two together. The last test builds its scope from a decoded scene
 * document instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "core/formula/formula.h"
#include "core/formula/scene_names.h"
#include "core/scene/document.h"
#include "test_files.h"

namespace lab {
namespace {

// Counts the body reads, so short-circuiting is visible.
class CountingWorld final : public FormulaWorld {
 public:
  // Mutable because body() is const in the interface and still has to count.
  mutable int body_reads = 0;
  double x[2] = {1, 2};
  double value = 7;
  double time() const override { return 0; }
  double gravity() const override { return 9.81; }
  double variable(std::size_t) const override { return value; }
  bool body(std::size_t i, BodyState& s) const override {
    ++body_reads;
    s = BodyState{};
    s.x = x[i];
    return true;
  }
  double joint_force(std::size_t) const override { return 0; }
  double joint_length(std::size_t) const override { return 0; }
};

constexpr std::string_view kAB[] = {"A", "B"};
constexpr std::string_view kBA[] = {"B", "A"};
constexpr std::string_view kVariable[] = {"k"};

Formula compiled(std::string_view text, const FormulaScope& scope) {
  FormulaResult r = compile_formula_checked(text, scope);
  EXPECT_TRUE(r.ok()) << text << ": " << (r.ok() ? "" : describe_formula_error(r.error()));
  // EXPECT does not end the test, so a failed compile hands back an empty formula instead of
  // reading one that is not there.
  return r.ok() ? std::move(r.formula()) : Formula();
}

TEST(FormulaEvaluation, AndOrSkipTheSecondOperandButIfEvaluatesAll) {
  FormulaScope scope{kAB, {}, std::nullopt, std::nullopt};
  struct Case {
    const char* text;
    double value;
    int reads;
  } cases[] = {
      {"0 and A.x", 0, 0}, {"1 or A.x", 1, 0},       {"0/0 and A.x", NAN, 0},
      {"1 and A.x", 1, 1}, {"0 or A.x > 5", 0, 1},   {"if(0, A.x, B.x)", 2, 2},
  };
  // Each case gets a fresh world, so the reads start from 0. In "0 or A.x > 5" the first operand
  // does not settle the result: A.x is read once, 1 > 5 gives 0.
  for (const Case& c : cases) {
    CountingWorld world;
    double v = evaluate_formula(compiled(c.text, scope), world);
    // NaN equals nothing, itself included, so an expected NaN needs its own test.
    EXPECT_TRUE(std::isnan(c.value) ? std::isnan(v) : v == c.value) << c.text << " gave " << v;
    EXPECT_EQ(world.body_reads, c.reads) << c.text;
  }
}

TEST(FormulaEvaluation, BindingFollowsTheScopeAndValuesAreReadEachTime) {
  FormulaResult r = compile_formula("A.x * 10 + k");
  ASSERT_TRUE(r.ok());
  Formula& f = r.formula();
  CountingWorld world;
  EXPECT_TRUE(std::isnan(evaluate_formula(f, world))) << "unbound names read nothing";
  // A is body 0 with x = 1, so the result is 1 · 10 + 7 = 17; a changed variable shows without
  // binding again.
  bind_formula(f, FormulaScope{kAB, kVariable, std::nullopt, std::nullopt});
  EXPECT_EQ(evaluate_formula(f, world), 17);
  world.value = 8;
  EXPECT_EQ(evaluate_formula(f, world), 18);
  // Binding again replaces the old indices: A now reads x[1] = 2, which gives 2 · 10 + 8 = 28.
  bind_formula(f, FormulaScope{kBA, kVariable, std::nullopt, std::nullopt});
  EXPECT_EQ(evaluate_formula(f, world), 28) << "A is now the second body";
}

TEST(FormulaEvaluation, TheTruthTest) {
  EXPECT_TRUE(formula_holds(1));
  EXPECT_TRUE(formula_holds(-0.5));
  EXPECT_FALSE(formula_holds(0));
  EXPECT_FALSE(formula_holds(-0.0));
  EXPECT_FALSE(formula_holds(NAN));
  EXPECT_FALSE(formula_holds(INFINITY));
  EXPECT_FALSE(formula_holds(-INFINITY));
}

TEST(FormulaEvaluation, ScopesFromASceneNameItsBodiesAndVariables) {
  auto scene = decode_scene_document(test::read_data("golden/every_record.psim"));
  ASSERT_TRUE(scene.ok()) << scene.error();
  SceneFormulaNames names(*scene);
  EXPECT_TRUE(compile_formula_checked("k * Ground.y + Block.vx", names.scope()).ok());
  // A bare x compiles in scope(1) but not in scope(), which offers no body for it to refer to.
  EXPECT_TRUE(compile_formula_checked("x", names.scope(1)).ok());
  EXPECT_FALSE(compile_formula_checked("x", names.scope()).ok());
  EXPECT_FALSE(compile_formula_checked("Nothing.x", names.scope()).ok());
}

}  // namespace
}  // namespace lab
