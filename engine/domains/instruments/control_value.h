#pragma once
// Turning a control: the control's value written into the scene document.
#include "domains/instruments/instrument_moment.h"

namespace lab {

enum class ControlOutcome {
  refused,    // not a finite number within the control's range; nothing changed
  unchanged,  // the target does not offer the property, or already has the value
  changed,
};

struct ControlChange {
  ControlOutcome outcome = ControlOutcome::unchanged;
  SceneTarget target;  // what changed
};

ControlChange apply_control_value(SceneModel& scene, const ControlModel& control, double value);

}  // namespace lab
