/*
 * Checks optional plan numbers one at a time and words the refusal with the argument's snake_case
 * name. An absent value passes every check, so callers decide separately what is required.
 */
#include "authoring/builders/plan_checks.h"

#include <cmath>

#include "core/support/limits.h"

namespace lab {

std::string snake_name(const char* field) {
  std::string out;
  for (const char* c = field; *c; ++c) {
    // Only ASCII capitals are changed, each to an underscore and its small letter, so "radiusA"
    // becomes "radius_a".
    if (*c >= 'A' && *c <= 'Z') {
      out += '_';
      out += char(*c - 'A' + 'a');
    } else {
      out += *c;
    }
  }
  return out;
}

std::optional<Error> check_size(const char* field, const std::optional<float>& value) {
  if (!value) return std::nullopt;
  // Negating the comparison refuses NaN as well as zero and negative sizes; infinity fails the cap
  // below.
  if (!(*value > 0)) return Error{snake_name(field) + " must be positive."};
  if (!(*value <= limits::kMaxSceneCoordinate)) return Error{snake_name(field) + " must be at most 1e12."};
  return std::nullopt;
}

std::optional<Error> check_coordinate(const char* field, const std::optional<float>& value) {
  // NaN and infinity both fail this comparison and fall through to the error, so no separate
  // finite check is needed.
  if (!value || std::fabs(*value) <= limits::kMaxSceneCoordinate) return std::nullopt;
  return Error{snake_name(field) + " must lie between -1e12 and 1e12 m."};
}

std::optional<Error> check_speed(const char* field, const std::optional<float>& value) {
  if (!value || std::fabs(*value) <= limits::kMaxStartSpeed) return std::nullopt;
  return Error{snake_name(field) + " must lie between -1e9 and 1e9."};
}

std::optional<Error> check_finite(const char* field, const std::optional<float>& value) {
  if (!value || std::isfinite(*value)) return std::nullopt;
  return Error{snake_name(field) + " must be a finite number."};
}

}  // namespace lab
