/*
 * Substitutes values into a message pattern held by value, so the caller's text is untouched.
 */
#include "core/world/setup_issue.h"

namespace lab {

std::string fill_in(std::string pattern, std::initializer_list<std::pair<const char*, std::string>> values) {
  for (const auto& [key, value] : values) {
    const std::string marker = std::string("<") + key + ">";
    // Only the first occurrence is replaced; a key the pattern lacks is skipped.
    if (auto at = pattern.find(marker); at != std::string::npos) pattern.replace(at, marker.size(), value);
  }
  return pattern;
}

}  // namespace lab
