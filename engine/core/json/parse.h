#pragma once
// Parses untrusted JSON text without exceptions. Refuses text over the
// document size cap and nesting past the depth cap, and reports where the
// text stopped being JSON.
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/support/result.h"

namespace lab {

using Json = nlohmann::json;

Result<Json> parse_json(std::string_view text);

}  // namespace lab
