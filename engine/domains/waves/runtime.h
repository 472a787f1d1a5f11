#pragma once
// The running strings and tanks of a scene (WaveRuntime): one state per
// object id, advanced to the world clock after every world step and
// started again from rest whenever its object changed or the clock went
// back. Doppler set-ups and photocells are closed forms and keep none.
#include <cstdint>
#include <map>
#include <variant>
#include <vector>

#include "core/scene/wave_object.h"
#include "domains/waves/ripple_tank.h"
#include "domains/waves/string.h"

namespace lab::waves {

// Steps one object may take per advance; past them its clock jumps to the
// target. A tank takes at most `tank` steps and `tankCellSteps` cell updates.
struct StepCaps {
  int string = 0;
  int tank = 0;
  std::int64_t tankCellSteps = 0;
};

// The caps of the live run after each world step, and of the review copy.
StepCaps live_step_caps();
StepCaps review_step_caps();

class WaveRuntime {
 public:
  // Brings every string and tank of `waves` to world time t (seconds) and
  // forgets the objects no longer among them.
  void advance(const std::vector<WaveObject>& waves, double t, StepCaps caps);

  void clear() { entries_.clear(); }

  // The state of the object, or null when it has none (another kind, or
  // not advanced yet).
  const WaveStringState* string_state(const WaveObject& wave) const;
  const RippleTankState* tank_state(const WaveObject& wave) const;

 private:
  using State = std::variant<WaveStringState, RippleTankState>;
  std::map<UniqueID, State> entries_;
};

}  // namespace lab::waves
