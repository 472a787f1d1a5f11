// Exports of the optics bench and the photocell.
#include "lab/exports/export.h"
#include "lab/lab.h"
#include "domains/optics/light_json.h"
#include "domains/optics/photocell.h"

// Bodies take part where they stand in the latest snapshot.
LAB_EXPORT(lab_trace_optics) void lab_trace_optics(lab_addr text, std::int32_t length) {
  lab::Lab& lab = lab::the_lab();
  const lab::Scale scale = lab.adapter ? lab.adapter->scale : lab::Scale{};
  lab::set_result_json(lab, lab::trace_optics_text(lab::optics_scene(lab), lab::text_argument(text, length),
                                                   lab::live_light_bodies(lab), scale));
}

LAB_EXPORT(lab_photocell_voltage) std::int32_t lab_photocell_voltage(std::int32_t index, double volts) {
  return lab::set_photocell_voltage(lab::the_lab().scene, index, volts) ? 1 : 0;
}
