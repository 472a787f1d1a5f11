// Exports that read the recording: quantities, series, energies, arrows,
// the frame readout, strobe images, review and motion bounds.
#include "lab/exports/export.h"
#include "lab/lab.h"
#include "lab/readouts/arrows.h"
#include "lab/readouts/energy_readout.h"
#include "lab/readouts/frame.h"
#include "lab/readouts/motion_bounds.h"
#include "core/readouts/quantities.h"
#include "lab/readouts/series.h"
#include "lab/readouts/shown_state.h"
#include "lab/readouts/strobe.h"

namespace {

// The count is passed apart from the values because it may count items, not numbers: the strobe
// export stores three numbers for each image.
std::int32_t numbers_result(lab::Lab& lab, const std::vector<double>& values, std::int32_t count) {
  lab::set_result_numbers(lab, values);
  return count;
}

}  // namespace

LAB_EXPORT(lab_quantities) void lab_quantities() { lab::set_result_json(lab::the_lab(), lab::quantities_json()); }

LAB_EXPORT(lab_series)
std::int32_t lab_series(std::int32_t body, std::int32_t xQuantity, std::int32_t yQuantity, std::int32_t from) {
  lab::Lab& lab = lab::the_lab();
  const std::vector<double> values = lab::body_series(lab, body, xQuantity, yQuantity, from);
  // The count is what series_count makes of the finished list, not the size of the list, so it
  // must not be read as the length of the result.
  return numbers_result(lab, values, lab::series_count(values));
}

LAB_EXPORT(lab_point_series)
std::int32_t lab_point_series(std::int32_t point, std::int32_t xQuantity, std::int32_t yQuantity, std::int32_t from) {
  lab::Lab& lab = lab::the_lab();
  const std::vector<double> values = lab::point_series(lab, point, xQuantity, yQuantity, from);
  return numbers_result(lab, values, lab::series_count(values));
}

LAB_EXPORT(lab_path) std::int32_t lab_path(std::int32_t body, std::int32_t from) {
  lab::Lab& lab = lab::the_lab();
  const std::vector<double> values = lab::body_path(lab, body, from);
  // The path is counted by series_count as the two series are, so body_path must keep a layout
  // that this function can count.
  return numbers_result(lab, values, lab::series_count(values));
}

// No count is returned, unlike lab_energy, so the caller has to take the extent from the result
// itself.
LAB_EXPORT(lab_body_energies) void lab_body_energies() {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_numbers(lab, lab::body_energies(lab));
}

LAB_EXPORT(lab_energy) std::int32_t lab_energy() {
  lab::Lab& lab = lab::the_lab();
  const std::vector<double> values = lab::energy_readout(lab);
  // Here the count is the plain number of values, with no grouping.
  return numbers_result(lab, values, static_cast<std::int32_t>(values.size()));
}

LAB_EXPORT(lab_arrows) void lab_arrows(std::int32_t withForces) {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::arrows_json(lab, withForces != 0));
}

LAB_EXPORT(lab_frame) void lab_frame() {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::frame_json(lab));
}

LAB_EXPORT(lab_strobe) std::int32_t lab_strobe(std::int32_t body, double interval, std::int32_t referenceBody) {
  lab::Lab& lab = lab::the_lab();
  const std::vector<double> values = lab::strobe_images(lab, body, interval, referenceBody);
  // Each image takes three numbers, so 12 values are reported as 4 images. If the layout in
  // strobe_images changes, this divisor must change with it.
  return numbers_result(lab, values, static_cast<std::int32_t>(values.size() / 3));
}

// This wrapper neither returns a value nor sets a result. The caller asks for the readouts
// separately afterwards.
LAB_EXPORT(lab_review) void lab_review(double time) { lab::review(lab::the_lab(), time); }

// The number is the return value, and the wrapper leaves the stored result alone.
LAB_EXPORT(lab_samples_until) std::int32_t lab_samples_until(double time) {
  return lab::samples_until(lab::the_lab(), time);
}

LAB_EXPORT(lab_motion_bounds) void lab_motion_bounds(double duration) {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::motion_bounds_json(lab, duration));
}
