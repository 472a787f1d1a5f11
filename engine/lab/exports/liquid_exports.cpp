// Exports of the particle liquid: its particles for drawing, and its taps.
#include "lab/exports/export.h"
#include "lab/lab.h"
#include "lab/liquid_run.h"

LAB_EXPORT(lab_liquid) std::int32_t lab_liquid() {
  lab::Lab& lab = lab::the_lab();
  const std::vector<double> numbers = lab::liquid_numbers(lab);
  lab::set_result_numbers(lab, numbers);
  return numbers.empty() ? 0 : static_cast<std::int32_t>(numbers[0]);
}

LAB_EXPORT(lab_liquid_tap) std::int32_t lab_liquid_tap(std::int32_t index, std::int32_t on) {
  return lab::switch_liquid_tap(lab::the_lab(), index, on != 0) ? 1 : 0;
}
