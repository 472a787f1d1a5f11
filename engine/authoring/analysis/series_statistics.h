#pragma once
// Reducing one run's series of (t, value) samples to one number: the
// statistics of exercises, measured questions, sweeps and expected values.
#include <optional>
#include <span>

#include "core/scene/model.h"

namespace lab {

struct TimedValue {
  double t = 0;
  double value = 0;
};

// The statistic of the samples (in time order). `time` is read by
// valueAtTime, `firstContact` by atFirstContact and firstContactTime.
// None when the statistic gives no value (no samples, a time outside them,
// no contact, no period); samples with a non-finite value are skipped.
std::optional<double> series_statistic(Statistic statistic, std::span<const TimedValue> samples,
                                       std::optional<double> time, std::optional<double> firstContact);

// The value at t, linear between the two samples around it; none outside them.
std::optional<double> value_at_time(std::span<const TimedValue> samples, double t);

// The mean time between the accepted maxima of an oscillating signal.
std::optional<double> series_period(std::span<const TimedValue> samples);

}  // namespace lab
