#pragma once
// Allocation that never returns null: on exhaustion it reports and aborts,
// the one failure the call interface allows to end the module.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace lab {

void* allocate_or_die(std::size_t size, std::size_t alignment);

// Inline so that Box2D's allocation hooks, built into the Box2D library,
// report exhaustion the same way without linking the engine.
[[noreturn]] inline void fail_allocation(std::size_t size, std::size_t alignment) {
  std::fprintf(stderr, "Fatal error: failed to allocate %zu bytes of memory with alignment %zu\n", size,
               alignment);
  std::abort();
}

}  // namespace lab
