#pragma once
// Identities for objects the engine adds to a scene.
#include "core/scene/values.h"

namespace lab {

// A random (version 4) UUID in upper case, "AFC350D8-FA8D-4B01-A849-10F524CDE6FB".
UniqueID new_unique_id();

}  // namespace lab
