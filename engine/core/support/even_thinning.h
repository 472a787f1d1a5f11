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
  template <typename T>
  void keep(std::vector<T>& records, const T& entry) {
    make_room_for_one(records);
    records.push_back(entry);
    if (full(records.size())) {
      halve(records);
      halved();
    }
  }

  // For records kept side by side: whether `size` entries fill the record;
  // then halve() each and call halved() once.
  bool full(std::size_t size) const { return size >= capacity_; }
  void halved() { stride_ *= 2; }

  // Keeps the entries at even positions.
  template <typename T>
  static void halve(std::vector<T>& records) {
    const std::size_t kept = (records.size() + 1) / 2;
    for (std::size_t i = 1; i < kept; ++i) records[i] = std::move(records[2 * i]);
    records.resize(kept);
  }

  // Storage grows in doubling steps that stop at the capacity, so that the
  // bound holds for the storage and not only for the entries.
  template <typename T>
  void make_room_for_one(std::vector<T>& records) const {
    if (records.size() < records.capacity()) return;
    records.reserve(std::min(capacity_, std::max<std::size_t>(64, 2 * records.capacity())));
  }

  std::size_t capacity() const { return capacity_; }
  std::size_t stride() const { return stride_; }

 private:
  std::size_t capacity_;
  std::size_t stride_ = 1;
  std::size_t offered_ = 0;
};

}  // namespace lab
