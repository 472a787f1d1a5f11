#pragma once
// SplitMix64: the gas model's one source of random numbers, the same
// sequence on every build. The state is part of a container's state.
#include <cstdint>

namespace lab::gas {

inline constexpr std::uint64_t kSplitMixStart = 0x9E3779B97F4A7C15ull;

// Advances `state` and returns a number in [0, 1) from the top 53 bits.
inline double next_uniform(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace lab::gas
