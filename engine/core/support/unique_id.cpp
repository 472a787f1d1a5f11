/*
 * Fills sixteen bytes from getentropy, or the last eight from a counter when that fails, and
 * formats them as UUID text.
 */
#include "core/support/unique_id.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace lab {

std::string fresh_unique_id() {
  std::uint8_t b[16] = {};
  if (getentropy(b, sizeof b) != 0) {
    // Without a random source, a counter still gives distinct identities.
    static std::uint64_t counter = 0;
    const std::uint64_t n = ++counter;
    for (int i = 0; i < 8; ++i) b[8 + i] = static_cast<std::uint8_t>(n >> (8 * i));
  }
  // The masks keep the remaining bits: 0xAB in b[6] becomes 0x4B.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  // Room for 32 hex digits, four hyphens and the terminating null.
  char text[37];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

}  // namespace lab
