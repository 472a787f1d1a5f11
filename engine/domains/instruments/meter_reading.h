#pragma once
// What a meter shows at a moment: the graph quantity of its body or body
// point, a quantity of its joint, or its formula; and, for a meter with a
// condition, whether the condition holds and how far it is from changing.
#include <optional>

#include "domains/instruments/instrument_moment.h"

namespace lab {

// None when the meter cannot be read: an unknown quantity or target, a body
// removed from the world (its last value would be stale), nothing recorded.
std::optional<double> meter_value(const MeterModel& meter, const InstrumentMoment& at);

struct MeterObservation {
  bool holds = false;
  std::optional<double> margin;  // of the condition's comparison
  std::optional<double> value;
};

// The meter's condition and value at the moment; a condition that does not
// compile never holds.
MeterObservation observe_meter(const MeterModel& meter, const InstrumentMoment& at);

// The unit a meter's value is shown in: its quantity's, or its own for a formula.
std::string meter_unit(const MeterModel& meter, const SceneModel& scene);

}  // namespace lab
