#pragma once
// Names of body quantities and their values from a body's raw state.
#include <optional>
#include <string_view>

#include "core/formula/formula.h"

namespace lab::formula {

// "x", "vx", …, with the aliases "θ", "theta" (angle) and "ω" (omega).
std::optional<BodyQuantity> find_body_quantity(std::string_view name);
std::string_view body_quantity_name(BodyQuantity q);

double body_quantity(const BodyState& s, BodyQuantity q);

}  // namespace lab::formula
