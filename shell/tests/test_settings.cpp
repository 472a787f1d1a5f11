// The outside origins the core tests run with.
#include "settings.h"

namespace tessary {

const std::string_view kServiceOrigin = "https://lab.example";
const std::string_view kTurnstileOrigin = "https://challenges.example";

}  // namespace tessary
