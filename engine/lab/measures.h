#pragma once
// The lab's rulers, protractors and photogates, and the exercise statistic
// measured on the current run.
#include <string>
#include <string_view>

#include "lab/lab.h"

namespace lab {

// lab_measures: with the poses of the current snapshot.
std::string measures_reply(const Lab& lab);

// lab_measures_at: with the poses of a state-vector-like array (six entries
// per body; a body with its first three present takes its pose from them).
std::string measures_reply_at(const Lab& lab, std::string_view poses);

// lab_measure_edit: 0 when a measure was added or removed, 1 when nothing changed.
int measure_edit(Lab& lab, std::string_view request);

// lab_lab_readings(3, index): the photogate readings of an optical element.
std::string photogate_readings(const Lab& lab, int index);

// lab_measure: the exercise's statistic on the current run; NaN when the
// text does not decode, its body has no trace or the statistic gives no value.
double exercise_measure(const Lab& lab, std::string_view exercise);

}  // namespace lab
