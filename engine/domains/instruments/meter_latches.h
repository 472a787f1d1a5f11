#pragma once
// Meters with a condition show the value at the first moment the condition
// holds. At every recording each such meter is observed; the catch is made
// at the crossing time between the previous recording and this one, found
// where the condition's margin passes zero, and stays until the scene is
// applied again or the condition is edited.
#include <map>
#include <optional>

#include "core/scene/values.h"
#include "domains/instruments/meter_reading.h"

namespace lab {

struct Catch {
  double time = 0;
  std::optional<double> value;
};

// One recorded observation of a meter.
struct MeterFrame {
  double time = 0;
  std::optional<double> margin;
  std::optional<double> value;
};

struct MeterLatches {
  std::map<UniqueID, Catch> caught;
  std::map<UniqueID, MeterFrame> previous;
  std::map<UniqueID, MeterFrame> earlier;
  // lab_meters_as_recorded: show a catch only at or after its time. A setting
  // of the page's, kept when a scene is applied.
  bool asRecorded = false;

  // Forgets the catches and frames (a scene was applied).
  void clear();
  // Forgets one meter's catch and frames (its condition changed).
  void forget(const UniqueID& meter);
  // The catch shown at reading time `t`, if any.
  const Catch* shown(const UniqueID& meter, double t) const;
};

// Takes this recording's observation of a meter that has not caught yet.
void latch_meter(MeterLatches& latches, const UniqueID& meter, double t, const MeterObservation& now);

}  // namespace lab
