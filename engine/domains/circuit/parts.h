#pragma once
// What the circuit knows of its part kinds: the standard titles used to
// create and label parts, their defaults, and the diode thresholds.
#include <string_view>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

// Every part type in the order of the standard list ("Wire" ... "AC Source").
inline constexpr CircuitPartType kStandardCircuitParts[] = {
    CircuitPartType::wire,       CircuitPartType::battery,   CircuitPartType::resistor, CircuitPartType::bulb,
    CircuitPartType::switchPart, CircuitPartType::capacitor, CircuitPartType::ammeter,  CircuitPartType::voltmeter,
    CircuitPartType::diode,      CircuitPartType::led,       CircuitPartType::inductor, CircuitPartType::acSource};

// "Wire", "Battery", ..., "AC Source".
std::string_view standard_title(CircuitPartType type);

// The kind of a newly added part of `type`, with its default parameters.
CircuitKind default_kind(CircuitPartType type);

// A new part from a standard title: named by the title, defaults filled in,
// no initial voltage. Fails with "Unknown circuit part <text>." otherwise.
Result<CircuitComponent> new_circuit_part(std::string_view title, UniqueID id, Vector2 a, Vector2 b);

double led_forward_voltage(LEDColor color);

bool is_diode_like(const CircuitKind& kind);

// The threshold of a diode or LED (0 for any other part).
double forward_voltage(const CircuitKind& kind);

}  // namespace lab
