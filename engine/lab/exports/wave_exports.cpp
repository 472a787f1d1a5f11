// Exports of the wave objects: the sound cues to play and a ripple tank's field.
#include "lab/exports/export.h"
#include "lab/lab.h"
#include "lab/shown_waves.h"
#include "lab/sound_cues.h"

LAB_EXPORT(lab_sounds) void lab_sounds(std::int32_t target, std::int32_t wave, std::int32_t listener) {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::take_sounds_json(lab, target, wave, listener));
}

// The heights as 64-bit numbers, whatever precision the grid keeps them in.
LAB_EXPORT(lab_tank) std::int32_t lab_tank(std::int32_t index) {
  lab::Lab& lab = lab::the_lab();
  const std::vector<double> field = lab::tank_field(lab, index);
  lab::set_result_numbers(lab, field);
  return static_cast<std::int32_t>(field.size());
}
