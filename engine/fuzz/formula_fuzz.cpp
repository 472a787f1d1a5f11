// libFuzzer target for the formula language: compiles arbitrary text in
// every form, binds it, evaluates it against worlds of ordinary, missing and
// infinite values, and checks what must always hold. Built by `make fuzz`.
//
// Input: the first byte picks the scope and world, the rest is the text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/formula/formula.h"

namespace {

using namespace lab;

// Gives the same answers on every call, so two evaluations of one formula can differ only through
// the formula itself. The special value appears as a variable, as body fields and as the joint
// force, which lets it reach arithmetic by several routes.
class FuzzWorld final : public FormulaWorld {
 public:
  explicit FuzzWorld(double special) : special_(special) {}
  double time() const override { return 1.25; }
  double gravity() const override { return 9.81; }
  double variable(std::size_t i) const override { return i == 0 ? special_ : 3; }
  bool body(std::size_t i, BodyState& s) const override {
    // Index 2 is "removed" in kBodies: its name is in the scope, yet the lookup fails at
    // evaluation, so the order of that array matters here.
    if (i == 2) return false;  // removed
    s = BodyState{1, special_, 3, 4, 0.5, -2, 2, special_, -9.81};
    return true;
  }
  double joint_force(std::size_t) const override { return special_; }
  double joint_length(std::size_t) const override { return 0.5; }

 private:
  double special_;
};

constexpr std::string_view kBodies[] = {"Σώμα", "Κύβος Α", "removed", "B"};
constexpr std::string_view kVariables[] = {"k", "μήκος"};

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "formula fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t options = data[0];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  FormulaScope scope{kBodies, kVariables, std::nullopt, std::nullopt};
  // Bits 0 and 1 pick the own body, bit 2 the joint, bits 3 and 4 the special value. For example
  // 13 (binary 01101) gives own body 3, joint 0 and NAN.
  if (options & 1) scope.ownBody = options & 2 ? 0 : 3;
  if (options & 4) scope.joint = 0;
  const double specials[] = {2.0, NAN, INFINITY, 0.0};
  FuzzWorld world(specials[(options >> 3) & 3]);

  FormulaResult plain = compile_formula(text);
  FormulaResult checked = compile_formula_checked(text, scope);
  Result<Formula> helped = compile_formula_with_help(text, scope);
  // One direction only: the scope may make the checked form refuse text that compiles plainly.
  require(!checked.ok() || plain.ok(), "checked compiles but plain does not");
  require(checked.ok() == helped.ok(), "help changes whether it compiles");
  if (!plain.ok()) {
    require(!describe_formula_error(plain.error()).empty(), "an error without a description");
    // Reading this error relies on the two checks above: plain failed, so checked failed, so
    // helped failed too.
    require(!helped.error().empty(), "an error without help text");
    return 0;
  }

  Formula& f = plain.formula();
  // Evaluation before binding only has to return; its value is not compared.
  double unbound = evaluate_formula(f, world);
  bind_formula(f, scope);
  double bound = evaluate_formula(f, world);
  bind_formula(f, scope);
  double again = evaluate_formula(f, world);
  // NaN never equals itself, so it is matched by isnan; binding a second time must not change the
  // value.
  require(std::isnan(bound) ? std::isnan(again) : bound == again, "evaluation is not repeatable");
  (void)unbound;
  if (checked.ok()) {
    double c = evaluate_formula(checked.formula(), world);
    require(std::isnan(bound) ? std::isnan(c) : bound == c, "checked and bound evaluate differently");
  }
  require(!formula_tree_text(f).empty(), "empty tree text");
  (void)formula_body_names(f);
  (void)formula_holds(bound);
  return 0;
}
