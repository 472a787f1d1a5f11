/*
 * Forwards series requests to the circuit and gas runtimes. Only the circuit side translates its
 * axis numbers, from graph quantities to the circuit's own list; the gas runtime gets them as they
 * came.
 */
#include "lab/domain_series.h"

#include "core/readouts/quantities.h"
#include "domains/circuit/readings.h"

namespace lab {

namespace {

bool known(int quantity) { return valid_quantity(quantity); }

CircuitSeriesValue circuit_value(int quantity) {
  switch (quantity) {
    case kTime: return CircuitSeriesValue::time;
    case kVoltageV: return CircuitSeriesValue::voltage;
    case kCurrentI: return CircuitSeriesValue::current;
    case kPowerP: return CircuitSeriesValue::power;
    default: return CircuitSeriesValue::none;
  }
}

}  // namespace

std::vector<double> circuit_part_series(const Lab& lab, int index, int xQuantity, int yQuantity, int from) {
  // An unknown number ends here with a sample count of 0, while a known one without a circuit
  // meaning goes on as CircuitSeriesValue::none.
  if (!known(xQuantity) || !known(yQuantity)) return {0};
  return circuit_series(lab.objects.circuit, index, circuit_value(xQuantity), circuit_value(yQuantity), from);
}

std::vector<double> gas_container_series(const Lab& lab, int index, int xQuantity, int yQuantity, int from) {
  return lab.objects.gases.series(lab.scene.gases, index, xQuantity, yQuantity, from);
}

}  // namespace lab
