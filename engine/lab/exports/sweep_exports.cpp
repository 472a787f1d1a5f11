// Exports of sweeps and kept runs: the parameters a scene offers, one
// measured run, and the runs kept to compare on the graphs.
#include <limits>

#include "lab/exports/export.h"
#include "lab/kept_runs.h"
#include "lab/lab.h"
#include "lab/sweeps.h"

namespace {

std::int32_t numbers_result(lab::Lab& lab, const std::vector<double>& values) {
  lab::set_result_numbers(lab, values);
  return static_cast<std::int32_t>(values.size());
}

}  // namespace

LAB_EXPORT(lab_sweep_parameters) void lab_sweep_parameters() {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::parameter_entries_json(lab::sweep_parameters(lab.scene)));
}

// The measured value, NaN when the run never reaches it; the result is a
// Text, empty unless the request was refused, when it says why.
LAB_EXPORT(lab_sweep_run) double lab_sweep_run(lab_addr text, std::int32_t length) {
  lab::Lab& lab = lab::the_lab();
  const auto request = lab::decode_sweep_run(lab::text_argument(text, length));
  if (!request) {
    lab::set_result_text(lab, request.error());
    return std::numeric_limits<double>::quiet_NaN();
  }
  const lab::Result<double> value = lab::run_sweep(lab, *request);
  lab::set_result_text(lab, value ? std::string() : value.error());
  return value ? *value : std::numeric_limits<double>::quiet_NaN();
}

// 1 when the run was kept; 0 when it was refused, with the reason as the
// Text result (empty after a kept run).
LAB_EXPORT(lab_keep_run) std::int32_t lab_keep_run(lab_addr text, std::int32_t length) {
  lab::Lab& lab = lab::the_lab();
  const lab::Result<bool> kept = lab::keep_current_run(lab, lab::text_argument(text, length));
  lab::set_result_text(lab, kept ? std::string() : kept.error());
  return kept ? 1 : 0;
}

LAB_EXPORT(lab_clear_kept) void lab_clear_kept() { lab::clear_kept_runs(lab::the_lab()); }

LAB_EXPORT(lab_kept_version) std::int32_t lab_kept_version() {
  return static_cast<std::int32_t>(lab::the_lab().keptVersion);
}

LAB_EXPORT(lab_kept_runs) void lab_kept_runs() {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::kept_labels_json(lab));
}

LAB_EXPORT(lab_kept_path) std::int32_t lab_kept_path(std::int32_t run, std::int32_t body) {
  lab::Lab& lab = lab::the_lab();
  return numbers_result(lab, lab::kept_path(lab, run, body));
}

LAB_EXPORT(lab_kept_series)
std::int32_t lab_kept_series(std::int32_t run, std::int32_t body, std::int32_t xQuantity, std::int32_t yQuantity) {
  lab::Lab& lab = lab::the_lab();
  return numbers_result(lab, lab::kept_series(lab, run, body, xQuantity, yQuantity));
}
