#pragma once
// Fresh identities for objects the engine adds to a scene: random (version
// 4) UUIDs written in upper case, as the documents write them.
#include <string>

namespace lab {

std::string fresh_unique_id();

}  // namespace lab
