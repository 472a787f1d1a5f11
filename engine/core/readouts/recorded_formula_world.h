#pragma once
// A recorded snapshot as formulas see it, in SI: meters, labels and latched
// conditions read their formulas at the moment being shown, which need not
// be the world's present one.
#include <vector>

#include "core/formula/formula.h"
#include "core/world/snapshot.h"
#include "core/world/units.h"

namespace lab {

class RecordedFormulaWorld final : public FormulaWorld {
 public:
  // `scene` gives the gravity and the variables' values (scene units, as
  // built); the snapshot must outlive this object.
  RecordedFormulaWorld(const SceneModel& scene, const Scale& scale, const PhysicsSnapshot& snapshot);

  double time() const override;
  double gravity() const override;
  double variable(std::size_t index) const override;
  bool body(std::size_t index, BodyState& state) const override;
  // Only a joint's own break condition reads these, and those run in the
  // live world: a recorded moment has no joint of its own (NaN).
  double joint_force(std::size_t joint) const override;
  double joint_length(std::size_t joint) const override;

 private:
  const SceneModel& scene_;
  Scale scale_;
  const PhysicsSnapshot& snapshot_;
  std::vector<const BodySnapshot*> bodies_;  // by scene body index
};

}  // namespace lab
