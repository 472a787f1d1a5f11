// Exports that run the world and read its state.
#include "lab/exports/export.h"
#include "lab/lab.h"
#include "lab/lab_clock.h"

// Leaves a Text result: the world error that stopped the run, empty when
// there is none (a stop condition, or no stop).
LAB_EXPORT(lab_step) std::int32_t lab_step(std::int32_t ticks) {
  lab::Lab& lab = lab::the_lab();
  const bool stopped = lab::step(lab, ticks);
  lab::set_result_text(lab, lab::run_error(lab).value_or(""));
  return stopped ? 1 : 0;
}

LAB_EXPORT(lab_set_frame_divisor) void lab_set_frame_divisor(std::int32_t divisor) {
  lab::set_frame_divisor(lab::the_lab(), divisor);
}

LAB_EXPORT(lab_state) lab_addr lab_state() {
  return reinterpret_cast<lab_addr>(lab::fill_state(lab::the_lab()).data());
}

LAB_EXPORT(lab_setup_issues) void lab_setup_issues() {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::setup_issues(lab));
}
