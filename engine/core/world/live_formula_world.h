#pragma once
// The running world as formulas see it: every value in SI, read from the
// Box2D bodies and joints at the moment of evaluation.
#include "core/formula/formula.h"
#include "core/world/adapter.h"

namespace lab {

class LiveFormulaWorld final : public FormulaWorld {
 public:
  explicit LiveFormulaWorld(const Box2DAdapter& adapter) : a_(adapter) {}

  double time() const override;
  double gravity() const override;
  double variable(std::size_t index) const override;
  bool body(std::size_t index, BodyState& state) const override;
  double joint_force(std::size_t joint) const override;
  double joint_length(std::size_t joint) const override;

 private:
  const Box2DAdapter& a_;
};

}  // namespace lab
