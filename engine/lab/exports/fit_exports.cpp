// Exports that compare a run with expectations: curve fits, theory curves,
// expected values and the scene's checks.
#include <cstring>
#include <limits>

#include "authoring/analysis/curve_fit.h"
#include "lab/exports/export.h"
#include "lab/expected_value.h"
#include "lab/lab.h"
#include "lab/scene_checks.h"
#include "lab/theory_curves.h"
#include "core/support/limits.h"

namespace {

// `count` doubles at `address` of caller memory, which need not be aligned.
std::vector<double> read_doubles(lab_addr address, std::int32_t count) {
  std::vector<double> out;
  if (address == 0 || count <= 0) return out;
  out.resize(std::size_t(count));
  std::memcpy(out.data(), reinterpret_cast<const void*>(address), out.size() * sizeof(double));
  return out;
}

std::int32_t numbers_result(lab::Lab& lab, const std::vector<double>& values) {
  lab::set_result_numbers(lab, values);
  return static_cast<std::int32_t>(values.size());
}

}  // namespace

// The parameters then R² in the result; 0 and an empty result when no fit
// can be made (too few points, more than limits::kMaxFitPoints).
LAB_EXPORT(lab_fit)
std::int32_t lab_fit(std::int32_t kind, lab_addr points, std::int32_t count, lab_addr guess, std::int32_t guessCount,
                     std::int32_t search) {
  lab::Lab& lab = lab::the_lab();
  std::vector<double> values;
  const lab::FitKind k = lab::fit_kind(kind);
  if (k != lab::FitKind::none && count > 0 && std::size_t(count) <= lab::limits::kMaxFitPoints) {
    const std::vector<double> raw = read_doubles(points, 2 * count);
    std::vector<lab::FitPoint> pairs(raw.size() / 2);
    for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = {raw[2 * i], raw[2 * i + 1]};
    // A guess is used only when it is a whole parameter set.
    const bool whole = guessCount == lab::fit_parameter_count(k);
    const std::vector<double> start = whole ? read_doubles(guess, guessCount) : std::vector<double>{};
    if (auto fit = lab::fit_curve(k, pairs, start, search != 0)) {
      values = std::move(fit->parameters);
      values.push_back(fit->rSquared);
    }
  }
  return numbers_result(lab, values);
}

LAB_EXPORT(lab_theory)
std::int32_t lab_theory(std::int32_t body, std::int32_t xQuantity, std::int32_t yQuantity, double duration) {
  lab::Lab& lab = lab::the_lab();
  return numbers_result(lab, lab::theory_curve(lab, body, xQuantity, yQuantity, duration));
}

// NaN when the run does not show the value; the result is a Text, empty
// unless the request was refused (it does not decode, its duration is not
// 0 to 600 s, the scene cannot be run), when it says why.
LAB_EXPORT(lab_expected) double lab_expected(lab_addr text, std::int32_t length) {
  lab::Lab& lab = lab::the_lab();
  const auto request = lab::decode_expected_run(lab::text_argument(text, length));
  if (!request) {
    lab::set_result_text(lab, request.error());
    return std::numeric_limits<double>::quiet_NaN();
  }
  const lab::Result<double> value = lab::expected_value(lab.scene, request->exercise, request->duration);
  lab::set_result_text(lab, value ? std::string() : value.error());
  return value ? *value : std::numeric_limits<double>::quiet_NaN();
}

// The number of rows, or -1 when the run could not be made (the result is
// then {"error": message}).
LAB_EXPORT(lab_run_checks) std::int32_t lab_run_checks() {
  lab::Lab& lab = lab::the_lab();
  const auto rows = lab::run_scene_checks(lab.scene);
  if (!rows) {
    lab::set_result_json(lab, lab::check_failure_json(rows.error()));
    return -1;
  }
  lab::set_result_json(lab, lab::check_rows_json(*rows));
  return static_cast<std::int32_t>(rows->size());
}
