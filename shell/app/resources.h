#pragma once
// Text of a file in the shell's compiled-in bundles ("" when there is none).
#include <string>

namespace tessary {

std::string resource_text(const char* path);

}  // namespace tessary
