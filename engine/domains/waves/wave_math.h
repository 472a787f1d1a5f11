#pragma once
// Small helpers shared by the wave simulations.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lab::waves {

inline constexpr double kPi = 3.14159265358979323846;

// Speeds and frequencies of zero or less are floored where they divide.
inline double floored(double v) { return std::max(v, 1e-9); }

inline double square(double v) { return v * v; }

// Round to nearest, halves away from zero (std::round), as an integer
// clamped to [lo, hi]; NaN gives lo.
inline std::int64_t round_clamped(double v, std::int64_t lo, std::int64_t hi) {
  const double r = std::round(v);
  if (!(r > double(lo))) return lo;
  return r < double(hi) ? std::int64_t(r) : hi;
}

inline std::int64_t floor_clamped(double v, std::int64_t lo, std::int64_t hi) {
  const double r = std::floor(v);
  if (!(r > double(lo))) return lo;
  return r < double(hi) ? std::int64_t(r) : hi;
}

inline std::int64_t ceil_clamped(double v, std::int64_t lo, std::int64_t hi) {
  const double r = std::ceil(v);
  if (!(r > double(lo))) return lo;
  return r < double(hi) ? std::int64_t(r) : hi;
}

}  // namespace lab::waves
