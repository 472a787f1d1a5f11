#pragma once
// New liquids as the user adds them, in their document form (the document
// keeps them as checked JSON objects).
#include <optional>
#include <string_view>

#include "core/json/parse.h"
#include "core/scene/values.h"
#include "core/support/result.h"

namespace lab {

// A block of "water", "honey", "jelly" or "sand" from corner `at` to corner
// `to` (1 m square above `at` when absent; each side at least 0.05 m), or a
// "tap" of water pouring down from `at`. Fails with "Unknown liquid <kind>."
// otherwise.
Result<Json> new_liquid(std::string_view kind, const UniqueID& id, Vector2 at, std::optional<Vector2> to);

}  // namespace lab
