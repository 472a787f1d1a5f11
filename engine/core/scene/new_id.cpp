#include "core/scene/new_id.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace lab {

namespace {

// Should the system's random source fail, identities still differ within
// the session: a counter mixed by SplitMix64.
void fallback_bytes(std::uint8_t (&bytes)[16]) {
  static std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (int half = 0; half < 2; ++half) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = std::uint8_t(z >> (8 * i));
  }
}

}  // namespace

UniqueID new_unique_id() {
  std::uint8_t b[16];
  if (getentropy(b, sizeof b) != 0) fallback_bytes(b);
  b[6] = std::uint8_t((b[6] & 0x0F) | 0x40);
  b[8] = std::uint8_t((b[8] & 0x3F) | 0x80);
  char text[37];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

}  // namespace lab
