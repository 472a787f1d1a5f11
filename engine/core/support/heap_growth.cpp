// The wasm build's break, in place of wasi-libc's sbrk: malloc asks for 64 KB
// at a time, and libc grows the linear memory by exactly that, so a run that
// records 50 KB a tick grew the memory nearly every tick; each grow costs the
// host far more than the allocation itself. Here the memory grows by an
// eighth of its size at least (1 MB at least), and the break moves within it.
#if defined(__wasm__)
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uintptr_t kPage = 65536;
constexpr std::uintptr_t kLeastGrowth = 16;  // pages
std::uintptr_t brk = 0;                      // 0: not yet read

std::uintptr_t memory_end() { return __builtin_wasm_memory_size(0) * kPage; }

bool grow(std::uintptr_t pages) { return __builtin_wasm_memory_grow(0, pages) != SIZE_MAX; }

}  // namespace

extern "C" void* sbrk(std::intptr_t increment) {
  if (brk == 0) brk = memory_end();
  if (increment == 0) return reinterpret_cast<void*>(brk);
  // malloc never gives memory back; it asks in whole pages.
  if (increment < 0 || std::uintptr_t(increment) % kPage != 0) std::abort();
  const std::uintptr_t end = memory_end();
  const std::uintptr_t wanted = brk + std::uintptr_t(increment);
  if (wanted < brk) {
    errno = ENOMEM;
    return reinterpret_cast<void*>(-1);
  }
  if (wanted > end) {
    const std::uintptr_t needed = (wanted - end) / kPage;
    std::uintptr_t ample = end / kPage / 8;
    if (ample < kLeastGrowth) ample = kLeastGrowth;
    if (ample < needed) ample = needed;
    // Near the limit of the memory, only what is needed.
    if (!grow(ample) && !grow(needed)) {
      errno = ENOMEM;
      return reinterpret_cast<void*>(-1);
    }
  }
  const std::uintptr_t old = brk;
  brk = wanted;
  return reinterpret_cast<void*>(old);
}
#endif
