// Box2D's settings hooks, built into the Box2D library in place of its own:
// its allocations end like every other allocation of the engine, with the
// fatal-error report, instead of handing Box2D a null block; its logging and
// dump files have nowhere to go in either build.
#include <box2d/b2_settings.h>

#include <cstdarg>
#include <cstddef>
#include <cstdlib>

#include "core/support/memory.h"

b2Version b2_version = {2, 4, 1};

void* b2Alloc_Default(int32 size) {
  const std::size_t bytes = size > 0 ? static_cast<std::size_t>(size) : 1;
  void* p = std::malloc(bytes);
  if (!p) lab::fail_allocation(bytes, alignof(std::max_align_t));
  return p;
}

void b2Free_Default(void* mem) { std::free(mem); }

void b2Log_Default(const char*, va_list) {}

void b2OpenDump(const char*) {}
void b2Dump(const char*, ...) {}
void b2CloseDump() {}
