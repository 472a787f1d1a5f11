/*
 * Holds the fixed tables that turn a part type into its title, default parameters and diode
 * threshold. A new part is made by searching the standard list for the title, so the same table
 * serves for labelling and for creation. The simulator uses the diode functions to decide which
 * parts switch and at what voltage.
 */
#include "domains/circuit/parts.h"

namespace lab {

std::string_view standard_title(CircuitPartType type) {
  switch (type) {
    case CircuitPartType::wire: return "Wire";
    case CircuitPartType::battery: return "Battery";
    case CircuitPartType::resistor: return "Resistor";
    case CircuitPartType::bulb: return "Bulb";
    case CircuitPartType::switchPart: return "Switch";
    case CircuitPartType::capacitor: return "Capacitor";
    case CircuitPartType::ammeter: return "Ammeter";
    case CircuitPartType::voltmeter: return "Voltmeter";
    case CircuitPartType::diode: return "Diode";
    case CircuitPartType::led: return "LED";
    case CircuitPartType::inductor: return "Inductor";
    case CircuitPartType::acSource: return "AC Source";
  }
  return {};
}

// Sets only the parameters that matter to the type; the rest keep the initial values of
// CircuitKind. An LED gets just a colour, since its threshold is looked up from that colour.
CircuitKind default_kind(CircuitPartType type) {
  CircuitKind k;
  k.type = type;
  switch (type) {
    case CircuitPartType::battery: k.emf = 6; break;
    case CircuitPartType::resistor: k.resistance = 10; break;
    case CircuitPartType::bulb: k.resistance = 12; break;
    case CircuitPartType::switchPart: k.closed = true; break;
    case CircuitPartType::capacitor: k.capacitance = 0.1; break;
    case CircuitPartType::diode: k.forwardVoltage = 0.7; break;
    case CircuitPartType::led: k.color = LEDColor::red; break;
    case CircuitPartType::inductor: k.inductance = 1; break;
    case CircuitPartType::acSource:
      k.amplitude = 6;
      k.frequency = 1;
      break;
    case CircuitPartType::wire:
    case CircuitPartType::ammeter:
    case CircuitPartType::voltmeter: break;
  }
  return k;
}

Result<CircuitComponent> new_circuit_part(std::string_view title, UniqueID id, Vector2 a, Vector2 b) {
  for (CircuitPartType type : kStandardCircuitParts) {
    // The match is exact, including case: "wire" finds nothing and ends in the error below.
    if (standard_title(type) != title) continue;
    CircuitComponent part;
    part.id = std::move(id);
    part.name = std::string(title);
    part.kind = default_kind(type);
    part.a = a;
    part.b = b;
    return part;
  }
  return Error{"Unknown circuit part " + std::string(title) + "."};
}

double led_forward_voltage(LEDColor color) {
  switch (color) {
    case LEDColor::red: return 1.8;
    case LEDColor::yellow: return 2.0;
    case LEDColor::green: return 2.1;
    case LEDColor::blue: return 3.0;
  }
  // A colour value without a case above falls back to the threshold of red.
  return 1.8;
}

bool is_diode_like(const CircuitKind& kind) {
  return kind.type == CircuitPartType::diode || kind.type == CircuitPartType::led;
}

// The 0 for other parts is no usable threshold, since a part at 0 V would already meet it. The
// simulator therefore asks is_diode_like first.
double forward_voltage(const CircuitKind& kind) {
  if (kind.type == CircuitPartType::diode) return kind.forwardVoltage;
  if (kind.type == CircuitPartType::led) return led_forward_voltage(kind.color);
  return 0;
}

}  // namespace lab
