// Exports of the domain runtimes beside the world: circuit switches and
// series, gas series and quantities, and the readings of one domain object.
#include "lab/exports/export.h"
#include "lab/domain_readings.h"
#include "lab/domain_series.h"
#include "lab/lab.h"
#include "domains/gas/quantities.h"

LAB_EXPORT(lab_toggle_switch) std::int32_t lab_toggle_switch(std::int32_t index) {
  return lab::toggle_circuit_switch(lab::the_lab(), index) ? 1 : 0;
}

namespace {

// The count of (x, y) pairs behind the leading sample count.
std::int32_t set_series(lab::Lab& lab, const std::vector<double>& numbers) {
  lab::set_result_numbers(lab, numbers);
  return numbers.empty() ? 0 : static_cast<std::int32_t>((numbers.size() - 1) / 2);
}

}  // namespace

LAB_EXPORT(lab_circuit_series)
std::int32_t lab_circuit_series(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t from) {
  lab::Lab& lab = lab::the_lab();
  return set_series(lab, lab::circuit_part_series(lab, index, x, y, from));
}

LAB_EXPORT(lab_gas_series)
std::int32_t lab_gas_series(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t from) {
  lab::Lab& lab = lab::the_lab();
  return set_series(lab, lab::gas_container_series(lab, index, x, y, from));
}

LAB_EXPORT(lab_gas_quantities) void lab_gas_quantities() {
  lab::set_result_json(lab::the_lab(), lab::gas::gas_quantities_json());
}

LAB_EXPORT(lab_lab_readings) void lab_lab_readings(std::int32_t kind, std::int32_t index) {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::domain_readings_json(lab, kind, index));
}
