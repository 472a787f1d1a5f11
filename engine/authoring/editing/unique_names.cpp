/*
 * Picks the name for a pasted object by asking the caller's predicate, so what counts as taken is
 * decided outside.
 */
#include "authoring/editing/unique_names.h"

namespace lab {

namespace {

constexpr std::string_view kSpace = " \t\r\n";

std::string first_free(std::string_view base, const NameTaken& taken) {
  for (unsigned long n = 2;; ++n) {
    std::string candidate = std::string(base).append(std::to_string(n));
    if (!taken(candidate)) return candidate;
  }
}

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

std::string pasted_name(std::string_view name, const NameTaken& taken) {
  if (!taken(name)) return std::string(name);
  std::string_view base = trimmed(name);
  // With "Ball 12" taken the base is "Ball" and the first candidate "Ball2". For "42" the search
  // returns npos, which + 1 wraps to 0, leaving an empty base.
  base = trimmed(base.substr(0, base.find_last_not_of("0123456789") + 1));
  if (base.empty()) base = name;
  return first_free(base, taken);
}

}  // namespace lab
