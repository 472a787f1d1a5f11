#pragma once
// Allocation that never returns null: on exhaustion it reports and aborts,
// the one failure the call interface allows to end the module.
#include <cstddef>

namespace lab {

void* allocate_or_die(std::size_t size, std::size_t alignment);
[[noreturn]] void fail_allocation(std::size_t size, std::size_t alignment);

}  // namespace lab
