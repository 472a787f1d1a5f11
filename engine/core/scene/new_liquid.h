#pragma once
// New liquids as the user adds them.
#include <optional>
#include <string_view>

#include "core/scene/liquid_model.h"
#include "core/scene/values.h"
#include "core/support/result.h"

namespace lab {

// A block of "water", "honey", "jelly" or "sand" from corner `at` to corner
// `to` (1 m square above `at` when absent; each side at least 0.05 m), or a
// "tap" of water pouring down from `at`. Fails with "Unknown liquid <kind>."
// otherwise.
Result<LiquidModel> new_liquid(std::string_view kind, const UniqueID& id, Vector2 at, std::optional<Vector2> to);

}  // namespace lab
