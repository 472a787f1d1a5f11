#pragma once
// A number as the scene's number format (the view's "numberFormat") shows it
// in texts the engine writes for the page, such as live labels.
#include <optional>
#include <string>

#include "core/scene/model.h"

namespace lab {

// Without a format ("Automatic"): four significant digits, in plain decimals
// from 0.001 to ten million and with an exponent outside; trailing zeros
// dropped. Decimal places, significant figures and scientific take the
// format's digits (0 to 10). A value that is not finite is "?".
std::string display_number(double value, const std::optional<NumberFormat>& format);

}  // namespace lab
