/*
 * Replaces the global allocation operators, so that new takes its memory from allocate_or_die and
 * delete returns it with std::free. The two halves must change together, because free accepts only
 * pointers from the malloc family.
 */
#include <cstdlib>
#include <new>

#include "core/support/memory.h"

// Every C++ allocation of the engine goes through the same reporting path.
void* operator new(std::size_t size) { return lab::allocate_or_die(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return lab::allocate_or_die(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a) {
  return lab::allocate_or_die(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return lab::allocate_or_die(size, static_cast<std::size_t>(a));
}
// The sized and aligned forms below ignore their extra arguments, since free needs only the
// pointer; a null pointer does nothing.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
