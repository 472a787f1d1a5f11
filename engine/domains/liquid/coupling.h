#pragma once
// The particle liquid inside the world: built with the world from the
// scene's liquids, stepped from each world sub-step with its own fixed step
// until it has caught up with the world's clock, and pushing the bodies
// back with what it accumulated for them.
#include <memory>
#include <vector>

#include "core/world/adapter.h"
#include "core/world/sub_step_hook.h"
#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

class LiquidCoupling : public SubStepHook {
 public:
  ParticleLiquid liquid;
  double clock = 0;  // liquid time already simulated, s
  // Per obstacle: its scene body index and the Box2D body it stands for,
  // null once that body left the world.
  std::vector<int> bodies;
  std::vector<b2Body*> handles;

  void before_world_step(Box2DAdapter& adapter, double h) override;
};

// The liquid of a built world, or none: only scenes with liquids and without
// a unit scale have one.
std::unique_ptr<LiquidCoupling> make_liquid(const Box2DAdapter& adapter);

}  // namespace lab::liquid
