#pragma once
// How one run is reduced to one number (exercises, lessons, sweeps and
// expected values): the statistics of a series of (t, value) samples.
#include <optional>
#include <vector>

#include "core/scene/model.h"

namespace lab {

struct TimedValue {
  double t = 0;
  double value = 0;
};

// `time` is the exercise's time (valueAtTime); `contact` the body's first
// contact time (atFirstContact, firstContactTime). None when the statistic
// gives no value: no samples, a time outside them, no contact, no period.
std::optional<double> run_statistic(const std::vector<TimedValue>& series, Statistic statistic,
                                    std::optional<double> time, std::optional<double> contact);

}  // namespace lab
