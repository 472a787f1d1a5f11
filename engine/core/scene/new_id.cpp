/*
 * Makes random UUID texts from one process-wide generator. The first draw seeds it from the system
 * unless seed_unique_ids has run before, and each identity then takes two 64-bit words from it.
 * Reseeding restarts the sequence, so identities made earlier with the same seed come up again.
 */
#include "core/scene/new_id.h"

#include <unistd.h>

#include <cstdio>

namespace lab {

namespace {

// Advances `state` through the reference, so the four calls in seed() fill four different words
// from one value.
std::uint64_t split_mix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// `k` must lie between 1 and 63, since a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// xoshiro256**: fast, with a period far past any number of identities.
struct Generator {
  std::uint64_t s[4] = {0, 0, 0, 0};
  bool seeded = false;

  void seed(std::uint64_t value) {
    for (std::uint64_t& word : s) word = split_mix(value);
    seeded = true;
  }

  void seed_from_system() {
    std::uint64_t words[4];
    if (getentropy(words, sizeof words) == 0) {
      for (int i = 0; i < 4; ++i) s[i] = words[i];
      // An all-zero state would yield zero forever, so it is treated like a failed read.
      if ((s[0] | s[1] | s[2] | s[3]) != 0) {
        seeded = true;
        return;
      }
    }
    // Should the random source fail, identities still differ within the session.
    seed(0x9E3779B97F4A7C15u);
  }

  std::uint64_t next() {
    if (!seeded) seed_from_system();
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
  }
};

Generator& generator() {
  static Generator g;
  return g;
}

}  // namespace

void seed_unique_ids(std::uint64_t seed) { generator().seed(seed); }

UniqueID new_unique_id() {
  std::uint8_t b[16];
  for (int half = 0; half < 2; ++half) {
    const std::uint64_t word = generator().next();
    // Taking the low byte first by shifting makes the text independent of the machine's byte
    // order.
    for (int i = 0; i < 8; ++i) b[half * 8 + i] = std::uint8_t(word >> (8 * i));
  }
  b[6] = std::uint8_t((b[6] & 0x0F) | 0x40);
  b[8] = std::uint8_t((b[8] & 0x3F) | 0x80);
  // 32 hex digits, 4 hyphens and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

}  // namespace lab
