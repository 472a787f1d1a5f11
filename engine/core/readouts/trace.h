#pragma once
// One body's or body point's recorded samples in time order. The parts of a
// sample that only some bodies have are kept beside the samples, index for
// index, from the first one that has any (induction for conductors, orbits
// under gravitation, oscillation for bodies on springs); the others read 0.
// Past its capacity a trace is thinned evenly, the first sample kept, so
// that a graph of any run starts at its start. The latest sample taken is
// kept apart, whether the thinning kept it or not.
#include <cstddef>
#include <optional>
#include <vector>

#include "core/readouts/trace_sample.h"
#include "core/support/even_thinning.h"

namespace lab {

class Trace {
 public:
  explicit Trace(std::size_t capacity = 2) : thinning_(capacity) {}

  void record(const BodyTraceSample& sample, const SampleExtras& extras = {});

  std::size_t size() const { return samples_.size(); }
  bool empty() const { return samples_.empty(); }
  const BodyTraceSample& operator[](std::size_t i) const { return samples_[i]; }
  const BodyTraceSample& front() const { return samples_.front(); }
  const BodyTraceSample& back() const { return samples_.back(); }
  const std::vector<BodyTraceSample>& samples() const { return samples_; }
  SampleExtras extras(std::size_t i) const;

  // The latest sample taken, with its parts.
  const std::optional<BodyTraceSample>& latest() const { return latest_; }
  const SampleExtras& latest_extras() const { return latestExtras_; }

  std::size_t capacity() const { return thinning_.capacity(); }

 private:
  template <typename T>
  void keep_beside(std::vector<T>& side, const T& value, bool present);

  std::vector<BodyTraceSample> samples_;
  std::vector<InductionSample> induction_;
  std::vector<OrbitSample> orbit_;
  std::vector<std::optional<OscillationState>> oscillation_;
  EvenThinning thinning_;
  std::optional<BodyTraceSample> latest_;
  SampleExtras latestExtras_;
};

}  // namespace lab
