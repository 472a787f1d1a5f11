#pragma once
// What a control can turn: each property's unit, the targets that offer it,
// its present value for a target and the range a new control gets. Values
// are those of the document (SI; charge in μC).
#include <optional>
#include <string>
#include <vector>

#include "domains/instruments/instrument_moment.h"

namespace lab {

struct ControlRange {
  float minimum = 0;
  float maximum = 1;
};

// The unit the property is turned in ("kg", "μC", ...; a variable's own unit).
std::string control_unit(const SceneModel& scene, const ControlModel& control);

// The properties a target offers, in the order of their titles; a control
// without a target offers the gravity.
std::vector<ControlProperty> properties_offered(const SceneModel& scene, SceneTarget target);

// The property's present value for the target; none when the target does
// not offer it.
std::optional<double> present_value(const SceneModel& scene, SceneTarget target, ControlProperty property);

// The range given when the property is chosen, from its present value (1 when it has none).
ControlRange default_range(const SceneModel& scene, SceneTarget target, ControlProperty property);

}  // namespace lab
