#pragma once
// Marks a function as one of the module's exports. Addresses are offsets into
// the wasm module's linear memory; natively they are plain pointers, so the
// same exports serve native tools too.
#include <cstdint>

#if defined(__wasm__)
#define LAB_EXPORT(name) extern "C" __attribute__((export_name(#name)))
#else
#define LAB_EXPORT(name) extern "C"
#endif

using lab_addr = std::uintptr_t;

#include <string_view>

namespace lab {

// The (address, length) text argument of an export; empty when the address
// is null or the length is not positive.
inline std::string_view text_argument(lab_addr address, std::int32_t length) {
  if (address == 0 || length <= 0) return {};
  return {reinterpret_cast<const char*>(address), static_cast<std::size_t>(length)};
}

}  // namespace lab
