/*
 * Keeps timed copies of liquid frames within a count and a byte limit, dropping the oldest first.
 * Lookup relies on times being appended in order.
 */
#include "domains/liquid/history.h"

#include "core/readouts/time_lookup.h"
#include "core/support/limits.h"

namespace lab::liquid {

void LiquidHistory::clear() {
  entries_.clear();
  bytes_ = 0;
}

void LiquidHistory::append(double time, const LiquidFrame& frame) {
  const std::size_t added = frame.bytes();
  // A frame above the byte limit on its own is still stored, once the rest are gone.
  while (!entries_.empty() && (entries_.size() >= limits::kMaxLiquidHistoryFrames ||
                               bytes_ + added > limits::kMaxLiquidHistoryBytes)) {
    const std::size_t drop = std::max<std::size_t>(1, entries_.size() / 4);
    for (std::size_t k = 0; k < drop; ++k) bytes_ -= entries_[k].frame.bytes();
    entries_.erase(entries_.begin(), entries_.begin() + std::ptrdiff_t(drop));
  }
  entries_.push_back({time, frame});
  bytes_ += entries_.back().frame.bytes();
}

const LiquidFrame* LiquidHistory::at(double t) const {
  if (entries_.empty()) return nullptr;
  const Entry* e = last_at_or_before(entries_, t, [](const Entry& x) { return x.time; });
  // Times before the oldest kept frame get that frame.
  return e ? &e->frame : &entries_.front().frame;
}

}  // namespace lab::liquid
