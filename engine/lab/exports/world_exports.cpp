// Exports that run the world and read its state.
#include "lab/exports/export.h"
#include "lab/lab.h"
#include "lab/lab_clock.h"

LAB_EXPORT(lab_step) std::int32_t lab_step(std::int32_t ticks) { return lab::step(lab::the_lab(), ticks) ? 1 : 0; }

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
