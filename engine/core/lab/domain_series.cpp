#include "core/lab/domain_series.h"

#include "domains/circuit/readings.h"

namespace lab {

namespace {

// The graph quantity numbers that domain series read.
constexpr int kTime = 0;
constexpr int kVoltage = 44;
constexpr int kCurrent = 45;
constexpr int kPower = 46;
constexpr int kFirstGas = 47;  // "Temperature T"; the gas quantities follow in their own order
constexpr int kLastQuantity = 54;

bool known(int quantity) { return quantity >= 0 && quantity <= kLastQuantity; }

CircuitSeriesValue circuit_value(int quantity) {
  switch (quantity) {
    case kTime: return CircuitSeriesValue::time;
    case kVoltage: return CircuitSeriesValue::voltage;
    case kCurrent: return CircuitSeriesValue::current;
    case kPower: return CircuitSeriesValue::power;
    default: return CircuitSeriesValue::none;
  }
}

// A gas quantity number, or -1 (the sample time) for the others.
int gas_quantity(int quantity) { return quantity >= kFirstGas ? quantity - kFirstGas : -1; }

}  // namespace

std::vector<double> circuit_part_series(const Lab& lab, int index, int xQuantity, int yQuantity, int from) {
  if (!known(xQuantity) || !known(yQuantity)) return {0};
  return circuit_series(lab.objects.circuit, index, circuit_value(xQuantity), circuit_value(yQuantity), from);
}

std::vector<double> gas_container_series(const Lab& lab, int index, int xQuantity, int yQuantity, int from) {
  if (!known(xQuantity) || !known(yQuantity)) return {0};
  return lab.objects.gases.series(lab.scene.gases, index, gas_quantity(xQuantity), gas_quantity(yQuantity), from);
}

}  // namespace lab
