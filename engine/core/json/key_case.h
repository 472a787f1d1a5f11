#pragma once
// Keys of requests from the page and from assistants arrive in snake_case
// ("stop_when") or camelCase ("stopWhen"); records are read by the camelCase
// names.
#include <string>
#include <string_view>

#include "core/json/parse.h"

namespace lab {

// "grid_step_y" → "gridStepY"; a key without underscores is kept as it is.
std::string camel_case(std::string_view key);

// The object with each key in its camelCase form. A key given in both
// spellings: the camelCase one wins. Only this level is converted; the
// values are copied as they are.
Json with_camel_keys(const Json& object);

}  // namespace lab
