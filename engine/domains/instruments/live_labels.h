#pragma once
// Live labels: an annotation's text with every part between "{" and "}"
// replaced by the value of the formula inside, in the scene's number format.
#include <optional>
#include <string>
#include <vector>

#include "domains/instruments/instrument_moment.h"

namespace lab {

// A formula that does not read shows its error in place of its value, one
// that gives no number shows "?"; neither stops the label's other parts.
std::string live_label(const std::string& text, const InstrumentMoment& at, const std::optional<NumberFormat>& format);

}  // namespace lab
