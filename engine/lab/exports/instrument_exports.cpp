// Exports of the meters, controls and live labels.
#include "lab/exports/export.h"
#include "lab/instruments.h"

LAB_EXPORT(lab_instruments) void lab_instruments(double time) {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::instruments_reply(lab, time));
}

// The answer is 1 only when the scene was applied again. A bad index, a value that changes nothing
// and a change made in place all give 0, so 0 does not mean that the control stayed put.
LAB_EXPORT(lab_set_control) std::int32_t lab_set_control(std::int32_t index, float value, std::int32_t rebuild) {
  return lab::set_control(lab::the_lab(), index, value, rebuild != 0);
}

LAB_EXPORT(lab_move_instrument) void lab_move_instrument(std::int32_t kind, std::int32_t index, float x, float y) {
  lab::move_instrument(lab::the_lab(), kind, index, x, y);
}

// Here 0 means success and 1 a refusal, the other way round from lab_set_control.
LAB_EXPORT(lab_instrument_edit) std::int32_t lab_instrument_edit(lab_addr text, std::int32_t length) {
  return lab::instrument_edit(lab::the_lab(), lab::text_argument(text, length));
}

LAB_EXPORT(lab_meters_as_recorded) void lab_meters_as_recorded(std::int32_t flag) {
  lab::meters_as_recorded(lab::the_lab(), flag != 0);
}
