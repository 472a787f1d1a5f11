// Exports of the rulers, protractors and the exercise statistic.
#include "lab/exports/export.h"
#include "lab/measures.h"

LAB_EXPORT(lab_measures) void lab_measures() {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::measures_reply(lab));
}

// The text is only a view of the caller's memory, so that block must stay allocated until the call
// returns.
LAB_EXPORT(lab_measures_at) void lab_measures_at(lab_addr text, std::int32_t length) {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::measures_reply_at(lab, lab::text_argument(text, length)));
}

LAB_EXPORT(lab_measure_edit) std::int32_t lab_measure_edit(lab_addr text, std::int32_t length) {
  return lab::measure_edit(lab::the_lab(), lab::text_argument(text, length));
}

// The value goes back directly and no result is set here. A null address reaches exercise_measure
// as empty text.
LAB_EXPORT(lab_measure) double lab_measure(lab_addr text, std::int32_t length) {
  return lab::exercise_measure(lab::the_lab(), lab::text_argument(text, length));
}
