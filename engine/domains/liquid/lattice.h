#pragma once
// Blocks of liquid at the start: particles on a square lattice of the
// spacing S over the block's rectangle, row by row from the bottom, each
// nudged by a small jitter from the liquid's own random numbers.
#include <cstdint>

#include "domains/liquid/geometry.h"

namespace lab::liquid {

struct ParticleLiquid;

// The liquid's generator (a 64-bit linear congruential one): advances the
// state and returns a number in [0, 1) from its top 53 bits.
double next_uniform(std::uint64_t& state);

// Fills the rectangle [left, right) × [bottom, top) with particles of
// `material` while the store has room, and ties them with springs when the
// material has any. Returns the number of particles placed.
int place_block(ParticleLiquid& liquid, const Box& rectangle, std::uint8_t material);

}  // namespace lab::liquid
