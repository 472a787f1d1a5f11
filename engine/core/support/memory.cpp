/*
 * Serves ordinary alignments from malloc and stricter ones from aligned_alloc, so std::free can
 * release both.
 */
#include "core/support/memory.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace lab {

void* allocate_or_die(std::size_t size, std::size_t alignment) {
  if (size == 0) size = 1;
  void* p = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    p = std::malloc(size);
  } else {
    // Rounds up to a multiple: 40 bytes at alignment 32 become 64.
    std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    p = rounded >= size ? std::aligned_alloc(alignment, rounded) : nullptr;
  }
  if (!p) fail_allocation(size, alignment);
  return p;
}

}  // namespace lab
