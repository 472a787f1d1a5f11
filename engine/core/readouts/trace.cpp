/*
 * Records one body's or point's samples, thinning them as they come. Each call first refreshes the
 * latest sample, then asks the thinning whether to keep it. A kept sample enters the main series
 * before the side series, which rely on that order for their length.
 */
#include "core/readouts/trace.h"

namespace lab {

template <typename T>
void Trace::keep_beside(std::vector<T>& side, const T& value, bool present) {
  if (side.empty() && !present) return;
  // The first value that counts fills in the samples before it.
  if (side.empty()) side.resize(samples_.size() - 1);
  // The main series already holds the new sample, hence the minus one above: with five kept, four
  // defaults go in and this value becomes the fifth.
  thinning_.make_room_for_one(side);
  side.push_back(value);
}

void Trace::record(const BodyTraceSample& sample, const SampleExtras& extras) {
  latest_ = sample;
  latestExtras_ = extras;
  if (!thinning_.take()) return;
  thinning_.make_room_for_one(samples_);
  samples_.push_back(sample);
  const InductionSample& i = extras.induction;
  keep_beside(induction_, i, i.emf != 0 || i.current != 0 || i.jouleHeat != 0);
  keep_beside(orbit_, extras.orbit, extras.orbit.distance != 0 || extras.orbit.arealVelocity != 0);
  keep_beside(oscillation_, extras.oscillation, extras.oscillation.has_value());
  if (!thinning_.full(samples_.size())) return;
  EvenThinning::halve(samples_);
  // A side series that has started is as long as the samples, so it must be halved with them to
  // stay matched by index. One that has not started stays empty.
  if (!induction_.empty()) EvenThinning::halve(induction_);
  if (!orbit_.empty()) EvenThinning::halve(orbit_);
  if (!oscillation_.empty()) EvenThinning::halve(oscillation_);
  thinning_.halved();
}

// A side series that never started is shorter than any index, so its part keeps the default.
SampleExtras Trace::extras(std::size_t i) const {
  SampleExtras e;
  if (i < induction_.size()) e.induction = induction_[i];
  if (i < orbit_.size()) e.orbit = orbit_[i];
  if (i < oscillation_.size()) e.oscillation = oscillation_[i];
  return e;
}

}  // namespace lab
