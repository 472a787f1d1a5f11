#pragma once
// The content security policy sent with every page file.
#include <string>

namespace tessary {

std::string content_security_policy();

}  // namespace tessary
