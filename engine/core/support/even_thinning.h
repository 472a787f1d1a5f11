#pragma once
// Keeps a time-ordered record within a capacity over a run of any length.
// When the record is full every second entry goes (the first stays), and
// from then on only every second entry offered is taken, so that what is
// kept always spreads evenly from the start of the run to its latest part:
// the entries kept are exactly those whose number among all the entries
// offered is a multiple of the stride.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace lab {

class EvenThinning {
 public:
  explicit EvenThinning(std::size_t capacity = std::numeric_limits<std::size_t>::max())
      : capacity_(capacity < 2 ? 2 : capacity) {}

  // Counts an offered entry; true when it is to be kept.
  bool take() { return offered_++ % stride_ == 0; }

  // Appends an entry that take() accepted, thinning the record when full.
  // Storage grows in doubling steps that stop at the capacity, so that the
  // bound holds for the storage and not only for the entries.
  template <typename T>
  void keep(std::vector<T>& records, const T& entry) {
    if (records.size() == records.capacity()) {
      records.reserve(std::min(capacity_, std::max<std::size_t>(64, 2 * records.capacity())));
    }
    records.push_back(entry);
    if (records.size() < capacity_) return;
    const std::size_t kept = (records.size() + 1) / 2;
    for (std::size_t i = 1; i < kept; ++i) records[i] = std::move(records[2 * i]);
    records.resize(kept);
    stride_ *= 2;
  }

  std::size_t stride() const { return stride_; }

 private:
  std::size_t capacity_;
  std::size_t stride_ = 1;
  std::size_t offered_ = 0;
};

}  // namespace lab
