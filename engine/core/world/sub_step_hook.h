#pragma once
// Work that a higher layer adds to every sub-step (the particle liquid): the
// world owns it and calls it after the engine's own forces, before the
// Box2D step, with the sub-step's length and the clock not yet advanced.
namespace lab {

struct Box2DAdapter;

class SubStepHook {
 public:
  virtual ~SubStepHook() = default;
  virtual void before_world_step(Box2DAdapter& adapter, double h) = 0;
};

}  // namespace lab
