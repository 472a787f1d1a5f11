#pragma once
// Checks of the numbers a specification gives, with the messages that name
// the argument by its snake_case name ("slope_length must be positive.").
// Every size, position and speed is held inside the caps of limits.h before
// anything is built, so no specification makes a world that cannot be
// built or that takes long to build.
#include <optional>
#include <string>

#include "core/support/result.h"

namespace lab {

// "slopeLength" → "slope_length".
std::string snake_name(const char* field);

// A size: finite, above 0 and at most the coordinate cap.
std::optional<Error> check_size(const char* field, const std::optional<float>& value);
// A position: finite and within the coordinate cap either way.
std::optional<Error> check_coordinate(const char* field, const std::optional<float>& value);
// A starting speed (m/s or rad/s): within the speed cap either way.
std::optional<Error> check_speed(const char* field, const std::optional<float>& value);
// Any other number: finite.
std::optional<Error> check_finite(const char* field, const std::optional<float>& value);

}  // namespace lab
