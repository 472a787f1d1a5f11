#pragma once
// Looking recorded samples and snapshots up by time. A record counts as at or
// before a time when its time is at most that time plus the tolerance, so
// that a time read back from a record finds the record itself.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace lab {

inline constexpr double kTimeTolerance = 0.000000001;

// How many records of a time-ordered array are at or before `t` (none for NaN).
template <typename T, typename TimeOf>
std::size_t count_at_or_before(const std::vector<T>& records, double t, TimeOf timeOf) {
  const double limit = t + kTimeTolerance;
  if (limit != limit) return 0;  // no time at all
  auto it = std::upper_bound(records.begin(), records.end(), limit,
                             [&](double value, const T& r) { return value < timeOf(r); });
  return static_cast<std::size_t>(it - records.begin());
}

// The last record at or before `t`, or null when there is none.
template <typename T, typename TimeOf>
const T* last_at_or_before(const std::vector<T>& records, double t, TimeOf timeOf) {
  const std::size_t n = count_at_or_before(records, t, timeOf);
  return n == 0 ? nullptr : &records[n - 1];
}

}  // namespace lab
