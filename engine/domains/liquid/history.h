#pragma once
// The liquid frames kept for review, with their times: every fourth
// recorded tick, bounded by count and by bytes (limits.h), the oldest
// quarter dropped when either bound is reached.
#include <cstddef>
#include <vector>

#include "domains/liquid/frame.h"

namespace lab::liquid {

class LiquidHistory {
 public:
  struct Entry {
    double time;
    LiquidFrame frame;
  };

  void clear();
  void append(double time, const LiquidFrame& frame);
  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t bytes() const { return bytes_; }

  // The last frame at or before `t` (within the recording tolerance), or
  // the first frame when none is that early; null when there is none.
  const LiquidFrame* at(double t) const;

 private:
  std::vector<Entry> entries_;
  std::size_t bytes_ = 0;
};

}  // namespace lab::liquid
