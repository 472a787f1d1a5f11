// Exports through which text and results cross the module boundary.
#include <cstdlib>

#include "lab/exports/export.h"
#include "lab/lab.h"
#include "core/support/memory.h"
#include "core/support/translate.h"

// A size of zero or less asks for one byte: cast to an unsigned size, -1 would become an enormous
// request.
LAB_EXPORT(lab_alloc) lab_addr lab_alloc(std::int32_t size) {
  return reinterpret_cast<lab_addr>(lab::allocate_or_die(size > 0 ? static_cast<std::size_t>(size) : 1, 8));
}

LAB_EXPORT(lab_free) void lab_free(lab_addr address) {
  if (address != 0) std::free(reinterpret_cast<void*>(address));
}

// Read the address and the length after the export that filled the result and before the next one,
// which may move or resize the buffer.
LAB_EXPORT(lab_result_ptr) lab_addr lab_result_ptr() {
  return reinterpret_cast<lab_addr>(lab::the_lab().result.data());
}

LAB_EXPORT(lab_result_len) std::int32_t lab_result_len() {
  return static_cast<std::int32_t>(lab::the_lab().result.size());
}

LAB_EXPORT(lab_set_translations) void lab_set_translations(lab_addr text, std::int32_t length) {
  lab::the_lab();
  lab::set_translations(lab::text_argument(text, length));
}
