// Exports of the detail view of a body and the field probe.
#include <string>

#include "lab/exports/export.h"
#include "lab/details.h"

LAB_EXPORT(lab_details) std::int32_t lab_details(std::int32_t body) {
  lab::Lab& lab = lab::the_lab();
  std::string json;
  const int status = lab::body_details_reply(lab, body, json);
  lab::set_result_json(lab, json);
  return status;
}

LAB_EXPORT(lab_probe) void lab_probe(double x, double y) {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::probe_reply(lab, x, y));
}
