#pragma once
// Identities for objects the engine adds to a scene. One generator serves
// the whole engine: it is seeded once from the system's random source (the
// WASI random call in the page's build) and then draws from its own state,
// so that making many identities costs no system call each.
#include <cstdint>

#include "core/scene/values.h"

namespace lab {

// A random (version 4) UUID in upper case, "AFC350D8-FA8D-4B01-A849-10F524CDE6FB".
UniqueID new_unique_id();

// Restarts the generator from a fixed seed, so that a test sees the same
// identities on every run and on both builds.
void seed_unique_ids(std::uint64_t seed);

}  // namespace lab
